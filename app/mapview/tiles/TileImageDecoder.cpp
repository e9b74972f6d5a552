#include "app/mapview/tiles/TileImageDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "core/ByteArray.h"

namespace {

bool AcceptableLength(const ByteArray& bytes)
{
    return bytes.Size() > 0 && bytes.Size() <= MAX_TILE_BYTES;
}

bool AcceptableSize(const QSize& size)
{
    return size.isValid() && size.width() <= MAX_TILE_IMAGE_SIDE &&
           size.height() <= MAX_TILE_IMAGE_SIDE;
}

// Reads from the bytes without copying them; they must outlive the reader.
class BytesReader
{
public:
    explicit BytesReader(const ByteArray& bytes)
    {
        m_buffer.setData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.Addr()), bytes.Size()));
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
        // Megabytes; a second guard for formats whose header says less than they decode to.
        m_reader.setAllocationLimit(8);
    }
    QImageReader& Reader() { return m_reader; }

private:
    QBuffer m_buffer;
    QImageReader m_reader;
};

}  // namespace

bool LooksLikeTileImage(const ByteArray& bytes)
{
    if (!AcceptableLength(bytes))
        return false;
    BytesReader source(bytes);
    return source.Reader().canRead() && AcceptableSize(source.Reader().size());
}

QImage DecodeTileImage(const ByteArray& bytes)
{
    if (!AcceptableLength(bytes))
        return QImage();
    BytesReader source(bytes);
    QImageReader& reader = source.Reader();
    if (!AcceptableSize(reader.size()))
        return QImage();
    QImage image;
    if (!reader.read(&image))
        return QImage();
    // A reader that misreported the size in its header must not slip a large image through.
    if (image.width() > MAX_TILE_IMAGE_SIDE || image.height() > MAX_TILE_IMAGE_SIDE)
        return QImage();
    return image;
}
