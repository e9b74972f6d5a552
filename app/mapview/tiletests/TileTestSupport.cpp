/*
 * Builds the tile tests' images and watches, from the test's thread, work that the downloader and
 * server do on others. Tests paint first, then poll with WaitUntil.
 */
#include "TileTestSupport.h"

#include <QBuffer>

#include "app/mapview/tiles/MapDownloader.h"
#include "core/String.h"

QImage QuadrantImage(const std::vector<QRgb>& colours)
{
    QImage image(256, 256, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The remainder gives the column and the quotient the row: quadrant 2 starts at x 0, y 128.
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        painter.fillRect((quadrant % 2) * 128, (quadrant / 2) * 128, 128, 128,
                         QColor::fromRgba(colours.at(static_cast<std::size_t>(quadrant))));
    return image;
}

std::string PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

bool WaitUntil(const std::function<bool()>& condition, int ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        // The condition is tested before the deadline, so it runs at least once, even with a wait
        // of zero.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int RequestCount(const ScriptedHttpServer& server, const std::string& path)
{
    int count = 0;
    // The trailing space ends the path, so a longer path with the same start isn't counted.
    for (const std::string& request : server.Requests())
        count += request.rfind("GET " + path + " ", 0) == 0 ? 1 : 0;
    return count;
}

std::wstring TileTemplate(const ScriptedHttpServer& server)
{
    return String::Utf8ToWide(server.Url("/{z}/{x}/{y}.png"));
}

bool TileSettled(MapTileLayer& tiles, const MapTile& tile)
{
    MapDownloaderData& data = *tiles.GetDownloader().GetData();
    const std::string key = MakeTileKey(tile);
    // Workers share this state, so both lookups happen under one lock.
    boost::lock_guard<boost::mutex> lock(data.mutex);
    const boost::shared_ptr<ByteArray> bytes = data.rawCache.Get(key);
    return (bytes && bytes->Size() > 0) || data.failedKeys.count(key) != 0;
}
