#pragma once

#include "commonui/PropertyGrid.h"

// The read-only grid below the track list: the file of the current track (name, folder, size,
// last change on disk) and the sums of the selected tracks (valid and filtered points, start,
// finish, distance). Recomputed from the document on events; holds nothing else. The bus
// keeps its handlers for good: they do nothing once the grid is gone. GUI thread only.
class TrkPropCtrl : public PropertyGrid
{
public:
    enum Id : int
    {
        FILE_NODE = 61500,
        NAME = 61501,
        PATH = 61502,
        SIZE = 61503,
        MODIFIED = 61504,
        PARAMETERS_NODE = 61505,
        POINTS = 61506,
        START = 61507,
        FINISH = 61508,
        DISTANCE = 61509
    };

    explicit TrkPropCtrl(QWidget* parent = nullptr);

    // Theme, divider, saved expansion and the items; then the first refresh. Once.
    void SetUp();
    void Refresh();

private:
    void DescribeFile(int fileId);
    void Subscribe();

    bool m_setUp = false;
};
