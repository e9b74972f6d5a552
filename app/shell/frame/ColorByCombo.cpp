/*
 * Fills a combo box with the palettes and keeps it in step with the colour setting. A choice by
 * the user goes out as a command, while UpdateFromSettings brings the setting back into the box;
 * m_cached lets it skip passes without a change.
 */
#include "app/shell/frame/ColorByCombo.h"

#include <algorithm>

#include "app/document/bus/ViewSettings.h"
#include "app/mapview/palettes/PaletteList.h"
#include "app/mapview/trackview/MapViewMenus.h"
#include "baseui/WidgetIds.h"

ColorByCombo::ColorByCombo(const PaletteList& palettes, SendCommand send, QWidget* parent)
    : QComboBox(parent), m_send(std::move(send))
{
    setObjectName(WidgetIds::CommandName(CONTROL_ID));
    setEditable(false);
    setToolTip(QStringLiteral("Color mode"));
    // Both ends of the command range count, hence the 1: a range from 10 to 12 holds three
    // entries.
    const int count =
        std::min(palettes.GetCount(), LAST_PALETTE_COMMAND - FIRST_PALETTE_COMMAND + 1);
    for (int i = 0; i < count; ++i) {
        const auto palette = palettes.GetPalette(i);
        addItem(palette ? QString::fromStdWString(palette->GetName()) : QString(),
                FIRST_PALETTE_COMMAND + i);
    }
    setMaxVisibleItems(std::max(1, std::min(count, MAX_VISIBLE_ROWS)));
    // A hint of 100 pixels gives a minimum of 140.
    setMinimumWidth(sizeHint().width() * 7 / 5);
    // The activated signal comes from the user only, so setCurrentIndex in UpdateFromSettings
    // sends no command.
    connect(this, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { OnActivated(index); });
}

void ColorByCombo::UpdateFromSettings()
{
    TnvOptionTI<int>& colorBy = AppSettings::Instance().View().ColorBy();
    int value = colorBy.Get();
    if (value == m_cached)
        return;
    if (value < 0 || value >= count()) {
        value = 0;
        colorBy.Set(value);
    }
    m_cached = value;
    setCurrentIndex(value);
}

void ColorByCombo::OnActivated(int index)
{
    if (index < 0)
        return;
    m_cached = index;
    if (m_send)
        m_send(itemData(index).toUInt());
}
