#pragma once

#include <boost/shared_ptr.hpp>

// Gives every unnamed file, folder and segment a name once it is added or changed: listens on
// the program's bus for saved files (the file takes its file's name), tree changes (the
// changed nodes' descendants) and point changes (the segment's ancestors). One lives for the
// whole run, held by the application's services.
class NamerImpl
{
public:
    NamerImpl();
    ~NamerImpl();
    NamerImpl(const NamerImpl&) = delete;
    NamerImpl& operator=(const NamerImpl&) = delete;

private:
    void OnFileSaved();
    void OnTreeChanged();
    void OnPointChanged();

    // The bus keeps its handlers for good; they call in only while this lives.
    boost::shared_ptr<int> m_alive;
};

boost::shared_ptr<NamerImpl> CreateNamer();
