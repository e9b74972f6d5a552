#pragma once

#include <QPointer>

#include "baseui/ColorRef.h"
#include "baseui/ReportRecordItem.h"

class CustomItemColorPopup;

// A cell with a check box; unchecked rows sort first.
class RecordItemCheck : public ReportRecordItem
{
public:
    explicit RecordItemCheck(int checked);
    int Compare(const ReportRecordItem& other) const override;
};

// A cell whose status is also its icon index (-1: none).
class RecordItemStatus : public ReportRecordItem
{
public:
    explicit RecordItemStatus(int status = -1);
    int GetStatus() const { return m_status; }
    void SetStatus(int status);

private:
    int m_status;
};

// A colour swatch; a click opens the colour popup at the cell's right edge, and an accepted
// colour reaches OnValueChanged.
class RecordItemColor : public ReportRecordItem
{
public:
    static constexpr ColorRef kDefaultPickColor = 6052956;  // RGB 92, 92, 92

    explicit RecordItemColor(ColorRef color);
    ~RecordItemColor() override;

    ColorRef GetColor() const { return m_color; }
    virtual void SetColor(ColorRef color);
    virtual void OnValueChanged(ColorRef color);

    bool Draw(QPainter& painter, const QRect& cellRect) override;
    void OnClick(const ReportClickArgs& args) override;

private:
    ColorRef m_color;
    ColorRef m_defaultColor = kDefaultPickColor;
    QPointer<CustomItemColorPopup> m_popup;
};
