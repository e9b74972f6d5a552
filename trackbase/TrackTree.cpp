/*
 * Hands out the one TrackTreeImpl as three interfaces, so an edit through one shows in the others.
 */
#include "trackbase/TrackTree.h"

#include "trackbase/TrackTreeImpl.h"

TrackTree::TrackTree() : m_impl(new TrackTreeImpl()) {}

boost::shared_ptr<TrackTreeCreatorI> TrackTree::GetCreator()
{
    return m_impl;
}

boost::shared_ptr<const TrackTreeReaderI> TrackTree::GetReader()
{
    return m_impl;
}

boost::shared_ptr<TrackTreeEditorI> TrackTree::GetEditor()
{
    return m_impl;
}
