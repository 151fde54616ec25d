#pragma once

#include <memory>
#include <utility>

namespace vadoreru {

// Makes a Qt object whose parent (or the layout it is added to) takes ownership: Qt deletes it
// with its parent, so the pointer returned is an observer only.
template <class T, class... Args>
T* MakeQtChild(Args&&... args) {
    return std::make_unique<T>(std::forward<Args>(args)...).release();
}

}  // namespace vadoreru
