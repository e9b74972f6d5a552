#pragma once

#include <QImage>
#include <QToolButton>

// An icon button with a plain look: no focus frame. Its icon is one image of a strip, taken
// through a CAlphaImageList.
class IconControl : public QToolButton
{
public:
    explicit IconControl(QWidget* parent = nullptr);
    ~IconControl() override;

    // The image at the index of a strip of images of that size; nothing changes when the strip
    // holds no such image.
    void SetIcon(const QSize& size, const QImage& strip, int index, int count);
};
