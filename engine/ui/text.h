#pragma once
// Text: a line of UI text. Headless it only holds the string; the renderer draws it.
#include <string>
#include <string_view>

#include "engine/core/mono_behaviour.h"

namespace engine {

class Text : public MonoBehaviour {
public:
    Text() = default;
    explicit Text(std::string_view text) : text_(text) {}

    const std::string& text() const { return text_; }
    void SetText(std::string_view text) { text_.assign(text); }

private:
    std::string text_;
};

}  // namespace engine
