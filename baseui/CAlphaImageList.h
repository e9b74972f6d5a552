#pragma once

#include <vector>

#include <QIcon>
#include <QImage>

class QPainter;

// Three lists of equally sized images: Normal, Highlighted (darkened) and Disabled (greyed), the
// last two derived from each image added. Mode WithAlpha keeps 32-bit images with their alpha;
// images without alpha are masked: pixels of RGB 192, 192, 192 are transparent and stay that
// colour in the derived lists. Mode MaskOnly keeps only the normal list (masked) and draws the
// disabled look embossed.
class CAlphaImageList
{
public:
    enum ImageListSelectors
    {
        Normal = 0,
        Highlighted = 1,
        Disabled = 2,
    };
    enum Mode
    {
        MaskOnly = 0,
        WithAlpha = 1
    };

    CAlphaImageList();
    virtual ~CAlphaImageList();

    // 1 on success, 0 for sizes below one pixel.
    int Create(int width, int height, Mode mode, int initialCount);
    // Adds the images of a strip (as many as fit its width); 1 when all were added.
    int AddBitmap(const QImage& strip);
    // Draws the image; non-zero when it was drawn.
    int Draw(QPainter& painter, const QPoint& point, int selector, int index) const;
    // The image; null for an unknown selector or index.
    QImage GetImage(int selector, int index) const;
    int GetImageCount() const { return static_cast<int>(m_lists[0].size()); }
    int GetDepth() const { return m_depth; }
    // A new icon of the image; null for an unknown selector or index.
    QIcon ExtractIconW(int index, int selector) const;

private:
    const std::vector<QImage>* List(int selector) const;
    void DrawEmbossed(QPainter& painter, const QPoint& point, const QImage& image) const;

    std::vector<QImage> m_lists[3];
    int m_depth = 0;
    int m_width = -1;
    int m_height = -1;
};
