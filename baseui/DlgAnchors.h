#pragma once

#include <vector>

#include <QRect>
#include <QSize>

class QWidget;

// Resize rules of a dialog's controls. A rule anchors a control's top-left and bottom-right
// corners to the dialog: each anchor coordinate, 0..1, is the share of the dialog's growth
// since the rule was set that the corner follows (0 stays, 1 follows the right or bottom
// edge, 0.5 follows half).
class DlgAnchors
{
public:
    struct Anchor
    {
        double x;
        double y;
    };
    static constexpr Anchor kTopLeft{0, 0};
    static constexpr Anchor kTopRight{1, 0};
    static constexpr Anchor kBottomLeft{0, 1};
    static constexpr Anchor kBottomRight{1, 1};

    // Records the control's place and the dialog's size now as the rule's start; a new rule
    // for the same control replaces the old one. False when the control does not exist.
    bool Set(QWidget* dialog, int id, Anchor topLeft, Anchor bottomRight);
    // Forgets every rule, so that rules set afterwards start from the present places.
    void Reset() { m_rules.clear(); }
    // Moves every ruled control for the dialog's present size.
    void Apply(QWidget* dialog) const;

private:
    struct Rule
    {
        int id;
        Anchor topLeft;
        Anchor bottomRight;
        QRect start;
        QSize dialogStart;
    };
    std::vector<Rule> m_rules;
};
