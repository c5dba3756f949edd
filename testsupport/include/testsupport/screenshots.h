// GUI tests write the windows a person should look at to
// build/screenshots/NAME.png; they are looked at, not compared.
#pragma once

#include "testsupport/test_folders.h"
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace testsupport {

inline bool SaveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = QString::fromUtf8(testsupport::kScreenshotDir);
    QDir().mkpath(folder);
    // Layouts and resizes still queued would show a half-made window; each
    // round may queue the next (scroll bars follow their ranges).
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    return window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace testsupport
