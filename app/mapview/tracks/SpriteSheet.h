#pragma once

#include <map>
#include <string>

#include <QImage>
#include <QPoint>
#include <QRect>

class QPainter;

// The markers drawn at the current point and at the point under the mouse, cut from one image that
// is loaded on first use. A sheet that cannot be loaded draws nothing for the rest of the run and
// is not tried again.
class SpriteSheet
{
public:
    static constexpr int CURRENT_POINT = 0;
    static constexpr int HOVERED_POINT = 1;

    // From "Res/sprites.png" of the data folder.
    SpriteSheet();
    explicit SpriteSheet(const std::wstring& path);

    // Draws the sprite with its hot spot at (x, y); an unknown number draws nothing.
    void Draw(int sprite, int x, int y, QPainter& target);
    bool IsEnabled() const { return m_enabled; }

private:
    struct Sprite
    {
        QRect source;
        QPoint hotSpot;
    };

    bool EnsureLoaded();

    std::wstring m_path;
    QImage m_image;
    bool m_enabled = true;
    bool m_loaded = false;
    std::map<int, Sprite> m_sprites;
};
