#pragma once

#include <cstdint>
#include <memory>

namespace vadoreru {

// Something a message owns and hands over to its receiver. Whatever a message still owns when it
// cannot be delivered (its window has gone) is destroyed with it.
class Payload {
  public:
    virtual ~Payload() = default;
};

template <class T>
class BoxedPayload final : public Payload {
  public:
    explicit BoxedPayload(std::unique_ptr<T> value) : value(std::move(value)) {}
    std::unique_ptr<T> value;
};

template <class T>
std::unique_ptr<Payload> Box(std::unique_ptr<T> value) {
    if (!value) return nullptr;
    return std::make_unique<BoxedPayload<T>>(std::move(value));
}

// A window message: a number, a small argument and optionally an owned payload.
struct Message {
    int number = 0;
    std::intptr_t wParam = 0;
    std::unique_ptr<Payload> payload;

    // The payload's object when it is a T, without taking it.
    template <class T>
    T* Peek() const {
        auto* boxed = dynamic_cast<BoxedPayload<T>*>(payload.get());
        return boxed ? boxed->value.get() : nullptr;
    }
    // Takes the payload's object when it is a T; the message owns nothing afterwards.
    template <class T>
    std::unique_ptr<T> Take() {
        auto* boxed = dynamic_cast<BoxedPayload<T>*>(payload.get());
        if (!boxed) return nullptr;
        std::unique_ptr<T> value = std::move(boxed->value);
        payload.reset();
        return value;
    }
};

}  // namespace vadoreru
