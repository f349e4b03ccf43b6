// Screenshots for the exception report: a rectangle of the screen, or a
// window, saved as a JPEG of quality 70.
#pragma once

#include <QImage>
#include <QString>

class QWidget;

// Writes the image as a baseline JPEG of the given quality. False when the
// image is empty or the file cannot be written.
bool SaveJpeg(const QImage &image, const QString &file, int quality = 70);
// Copies that rectangle of the screen into the file; false when the screen
// gave nothing or the file could not be written.
bool CaptureToJpeg(int left, int top, int right, int bottom, const QString &file);
// The window's frame as the screen shows it, or, when the screen gives
// nothing (an empty or one-coloured grab: a virtual screen, no compositor),
// the window's own rendering. False when neither gave a picture or the file
// could not be written.
bool CaptureWindowToJpeg(QWidget *window, const QString &file);
