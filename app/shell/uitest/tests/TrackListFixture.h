/*
 * Opens the track list pane by itself over the program's document and gives the tests direct
 * access to its list, model and tree view. The pane's effects on the outside are caught in two
 * vectors: zoom requests arrive in located through the view seam, and commands in sent through the
 * sink. The comparison at the top walks model and document side by side and is also usable without
 * the pane. Document and tracks state are singletons, so tests change them directly and then read
 * what the list made of it.
 */
#pragma once

#include <memory>
#include <vector>

#include <QTest>
#include <QTreeView>

#include "app/document/tests/TreeOutline.h"
#include "app/document/tree/TrackTreeHolder.h"
#include "app/document/tree/TrackViewSeam.h"
#include "app/document/treecommands/RestructureUiI.h"
#include "app/shell/tracklist/TrackListDlg.h"
#include "app/shell/tracklist/TrackTreeModel.h"
#include "app/shell/tracklist/TrkList.h"
#include "app/shell/tracklist/TrkPropCtrl.h"
#include "app/shell/uitest/tests/ShellFixtures.h"

// The tree commands' questions: messages kept, the rebuild settings accepted.
struct AnsweringUi : RestructureUiI
{
    // Kept in the order shown, for tests that want to know what was said.
    std::vector<std::wstring> messages;
    int ShowMessage(const std::wstring& text, unsigned) override
    {
        messages.push_back(text);
        return 1;
    }
    bool AskRebuildSettings() override { return true; }
};

// The rows under the parent, through the model's own interface, against the program's tree.
inline void ExpectModelEqualsTree(const TrackTreeModel& model,
                                  const QModelIndex& parent = QModelIndex())
{
    // Id 0 stands for the root, which has no row of its own: an invalid parent index means the top
    // level.
    const int id = parent.isValid() ? model.GetId(parent) : 0;
    const TrackTreeReaderI& reader = *TrackTreeHolder::Instance().GetReader();
    const TrackTreeElemI* elem = id == 0 ? reader.GetRoot() : reader.GetElem(id);
    ASSERT_NE(elem, nullptr) << id;
    std::vector<int> children;
    elem->GetChildIds(children);
    std::vector<int> rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        // Going down to a child and up again must lead back to the same parent; views rely on
        // this.
        EXPECT_EQ(model.parent(child), parent);
        rows.push_back(model.GetId(child));
    }
    // Order counts as well as content. On a mismatch this call ends before it descends, since
    // comparing the children of wrong rows would only add noise.
    ASSERT_EQ(rows, children) << "below " << id;
    for (int row = 0; row < model.rowCount(parent); ++row)
        ExpectModelEqualsTree(model, model.index(row, 0, parent));
}

// The "Tracks" pane on its own, shown, over the program's document; the map's zooms are
// recorded.
class TrackListTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The target is set before the pane exists, so that no zoom is missed. It captures this
        // and has to be replaced in TearDown.
        TrackViewSeam::Target target;
        target.zoomToTracks = [this](const std::vector<int>& ids) { located.push_back(ids); };
        TrackViewSeam::SetTarget(target);
        pane = std::make_unique<TrackListDlg>(*files, nullptr);
        pane->SetCommandSink([this](unsigned id) { sent.push_back(id); });
        pane->DoCreate();
        pane->resize(700, 600);
        pane->show();
        // Row rectangles and mouse events are dependable only once the window is really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
        list = pane->GetList();
        model = list->GetTrackModel();
        tree = list->GetTreeView();
    }
    void TearDown() override
    {
        // The pane works on files and the document, so it goes before the base fixture takes those
        // down. The empty target then drops the callback into this object.
        pane.reset();
        TrackViewSeam::SetTarget(TrackViewSeam::Target());
        ShellTest::TearDown();
    }

    static TrackTreeHolder& Holder() { return TrackTreeHolder::Instance(); }
    static TracksStateHolderImpl& State() { return TracksStateHolderImpl::Instance(); }

    QString Cell(int id, int column) const { return model->IndexOf(id, column).data().toString(); }
    int Check(int id) const { return model->IndexOf(id).data(TrackTreeModel::CHECK_ROLE).toInt(); }
    bool Bold(int id) const
    {
        const QVariant font = model->IndexOf(id).data(Qt::FontRole);
        // A row without a font of its own gives an invalid variant, which counts as not bold.
        return font.isValid() && font.value<QFont>().bold();
    }
    std::vector<int> Selected() const
    {
        std::vector<int> ids;
        list->GetSelectedIds(ids);
        // Sorted by id, so expected values do not depend on the order of selecting.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::vector<int> Active() const
    {
        std::vector<int> ids;
        State().GetTracksState().GetActiveTracks(ids);
        return ids;
    }

    void ExpectRowsEqualTree() const { ExpectModelEqualsTree(*model); }

    std::unique_ptr<TrackListDlg> pane;
    // These three belong to the pane and dangle once it is reset.
    TrkList* list = nullptr;
    TrackTreeModel* model = nullptr;
    QTreeView* tree = nullptr;
    // One entry for each zoom request, holding all ids of that request.
    std::vector<std::vector<int>> located;
    std::vector<unsigned> sent;
};
