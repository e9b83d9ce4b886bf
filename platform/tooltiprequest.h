#pragma once

#include <array>
#include <cstddef>

class QWidget;

namespace platform {

// A tool's request for its tip text: the tool is named by its id or by its
// window, and the answer goes into a buffer of fixed length.
struct ToolTipRequest {
    static constexpr std::size_t kTextLength = 80;

    unsigned toolId = 0;
    QWidget* tool = nullptr;
    std::array<char16_t, kTextLength> text{};
};

} // namespace platform
