/*
 * Grabs a screen rectangle or a window as a QImage and writes it as a JPEG. Both capture functions
 * go through grabScreen and SaveJpeg; the window variant checks the grab with isBlankImage in
 * between and renders the widget itself when the screen gave nothing useful. A null image stands
 * for failure along the whole path and ends as false from SaveJpeg.
 */
#include "shell/reports/UCaptureScreen.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

#if __has_include(<jpeglib.h>)
#include <jpeglib.h>
// Set when the libjpeg header is found at build time; otherwise SaveJpeg uses Qt's own JPEG
// writer.
#define TARNWICK_LIBJPEG 1
#endif

namespace {

#ifdef TARNWICK_LIBJPEG
// libjpeg writes to a memory buffer, which is then saved in one piece, so a
// failed write never leaves half a file behind.
QByteArray encodeJpeg(const QImage &source, int quality)
{
    // Gives three bytes per pixel in red, green, blue order, which is what input_components and
    // in_color_space declare below.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, libjpeg allocates and grows the memory itself; the caller has
    // to release it with free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set before this call; the quality comes
    // after, or the defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // QByteArray copies the bytes here, so the buffer can be freed afterwards.
    QByteArray data(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return data;
}
#endif

// A grab of one colour throughout is what a screen without the window's
// pixels gives (no compositor, a virtual screen): nothing worth sending.
bool isBlankImage(const QImage &source)
{
    if (source.isNull())
        return true;
    // Four bytes per pixel with a fixed alpha, so each pixel compares as one QRgb value.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != first)
                return false;
    }
    return true;
}

QImage grabScreen(int left, int top, int right, int bottom)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QImage();
    // Right and bottom are exclusive: left 10 and right 110 grab 100 pixels. Window id 0 means the
    // screen itself.
    return screen->grabWindow(0, left, top, right - left, bottom - top).toImage();
}

} // namespace

bool SaveJpeg(const QImage &image, const QString &file, int quality)
{
    if (image.isNull())
        return false;
#ifdef TARNWICK_LIBJPEG
    const QByteArray data = encodeJpeg(image, quality);
    QFile out(file);
    if (data.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The flush pushes out QFile's buffer, so a write error such as a full disk shows in the
    // result.
    return out.write(data) == data.size() && out.flush();
#else
    return image.save(file, "JPEG", quality);
#endif
}

bool CaptureToJpeg(int left, int top, int right, int bottom, const QString &file)
{
    return SaveJpeg(grabScreen(left, top, right, bottom), file);
}

bool CaptureWindowToJpeg(QWidget *window, const QString &file)
{
    if (!window)
        return false;
    const QRect frame = window->frameGeometry();
    // Adds the width because QRect::right() is one less than the exclusive edge: left 100 and
    // width 400 need 500, while right() gives 499.
    const QImage shot = grabScreen(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
    if (!isBlankImage(shot))
        return SaveJpeg(shot, file);
    const QImage own = window->grab().toImage();
    return SaveJpeg(own, file);
}
