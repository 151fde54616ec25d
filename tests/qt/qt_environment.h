#pragma once

#include <QImage>
#include <QWidget>
#include <string>

namespace vadoreru::testing {

// Saves a picture of widget as screenshots/<name>.png in the build folder; returns the image.
QImage SaveScreenshot(QWidget& widget, const std::string& name);

// Lets Qt handle what is pending (layouts, paints) without running the core.
void ProcessQtEvents();

}  // namespace vadoreru::testing
