#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/core/event_loop.h"
#include "platform/qt/qt_presenter.h"

namespace vadoreru::testing {

// Saves a picture of widget as screenshots/<name>.png in the build folder; returns the image.
QImage SaveScreenshot(QWidget& widget, const std::string& name);

// Lets Qt handle what is pending (layouts, paints) without running the core.
void ProcessQtEvents();

// Runs act once the loop's top modal is on screen (polled from Qt's event loop).
void WhenModalShown(EventLoop& loop, QtPresenter& presenter, std::function<void(QWidget&)> act);

}  // namespace vadoreru::testing
