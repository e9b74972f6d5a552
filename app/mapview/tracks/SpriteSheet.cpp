/*
 * Draw looks the sprite up, loads the sheet if needed and copies the sprite's rectangle so that
 * its hot spot lands on the given point.
 */
#include "app/mapview/tracks/SpriteSheet.h"

#include <QPainter>
#include <QString>

#include "core/Dir.h"

SpriteSheet::SpriteSheet() : SpriteSheet(Dir::GetDataFilesDir() + L"Res/sprites.png") {}

// A QRect made from two corners includes both, so each sprite is 28 by 28 pixels.
SpriteSheet::SpriteSheet(const std::wstring& path)
    : m_path(path),
      m_sprites{{CURRENT_POINT, {QRect(QPoint(0, 0), QPoint(27, 27)), QPoint(12, 12)}},
                {HOVERED_POINT, {QRect(QPoint(28, 0), QPoint(55, 27)), QPoint(12, 12)}}}
{}

bool SpriteSheet::EnsureLoaded()
{
    if (!m_enabled)
        return false;
    if (!m_loaded) {
        m_loaded = true;
        m_enabled = m_image.load(QString::fromStdWString(m_path));
    }
    return m_enabled;
}

void SpriteSheet::Draw(int sprite, int x, int y, QPainter& target)
{
    const auto found = m_sprites.find(sprite);
    // The lookup comes first, so an unknown number does not trigger loading.
    if (found == m_sprites.end() || !EnsureLoaded())
        return;
    const Sprite& entry = found->second;
    const bool smooth = target.testRenderHint(QPainter::SmoothPixmapTransform);
    // The caller's painter is shared, so its smoothing setting is put back after the copy.
    target.setRenderHint(QPainter::SmoothPixmapTransform, false);
    target.drawImage(QPoint(x - entry.hotSpot.x(), y - entry.hotSpot.y()), m_image, entry.source);
    target.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}
