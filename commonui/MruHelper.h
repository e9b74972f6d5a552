#pragma once

#include <string>
#include <vector>

#include <boost/function.hpp>

class CmdUI;
class MainFrameI;
struct CreateControlRequest;

// Ties one recent-file list of MruManager (ten entries, its base id the first command id) to
// the frame's command routing: it answers the commands first..last by calling back with the
// chosen file, keeps the first entry disabled while the list is empty, and lets the manager
// make the menu control. An entry whose file has vanished is dropped and reported instead.
//
// The subscriptions at the frame are not removed: the object must outlive the routing of the
// frame. Copies share the list and the ids. GUI thread only.
class MruHelper
{
public:
    typedef boost::function<void(const std::wstring&)> Callback;

    MruHelper(unsigned int first, unsigned int last, const std::wstring& section,
              MainFrameI* frame);
    ~MruHelper();

    void SetCallback(Callback callback);
    void AddFilename(const std::wstring& path);
    void AddFilenames(const std::vector<std::wstring>& paths);
    void RemoveFilename(const std::wstring& path);
    void GetList(std::vector<std::wstring>& paths) const;
    unsigned int GetBaseId() const { return m_first; }

    // Entries in the list.
    static constexpr int kListSize = 10;
    // A vanished file's message names the whole path up to this length, else the file name.
    static constexpr size_t kMaxShownPath = 70;

protected:
    void OnCommand(unsigned int id);
    void OnCommandUI(CmdUI* cmdUI);
    int OnCreateControl(CreateControlRequest* request);

private:
    Callback m_callback;
    unsigned int m_first;
    unsigned int m_last;
};
