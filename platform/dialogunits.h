#pragma once

#include <QRect>
#include <QSize>

class QFont;

namespace platform {

// Converts a template's dialog units to pixels for the dialog's font: a
// horizontal unit is a quarter of the font's average character width and a
// vertical unit an eighth of its height, so layouts follow the font and the
// screen's DPI.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int BaseWidth() const { return m_baseWidth; }
    int BaseHeight() const { return m_baseHeight; }

    QSize ToPixels(int width, int height) const;
    QRect ToPixels(int x, int y, int width, int height) const;

private:
    int m_baseWidth;
    int m_baseHeight;
};

} // namespace platform
