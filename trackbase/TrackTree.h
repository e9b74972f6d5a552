#pragma once

#include <boost/shared_ptr.hpp>

#include "trackbase/TrackTreeCreatorI.h"
#include "trackbase/TrackTreeEditorI.h"
#include "trackbase/TrackTreeReaderI.h"

class TrackTreeImpl;

// A handle to one tree. Copies share the tree; the tree lives while any handle or any
// interface pointer taken from one lives.
class TrackTree
{
public:
    TrackTree();

    boost::shared_ptr<TrackTreeCreatorI> GetCreator();
    boost::shared_ptr<const TrackTreeReaderI> GetReader();
    boost::shared_ptr<TrackTreeEditorI> GetEditor();

private:
    boost::shared_ptr<TrackTreeImpl> m_impl;
};
