#include "dialogunits.h"

#include <QFont>
#include <QFontMetrics>

namespace platform {

namespace {

// The average width is taken over the Latin letters and rounded, as the
// window system measures a dialog font.
constexpr const char* kMeasuredLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kMeasuredLetterPairs = 26;

int Scale(int units, int base, int divisor)
{
    return (units * base + divisor / 2) / divisor;
}

} // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int lettersWidth = metrics.horizontalAdvance(QString::fromLatin1(kMeasuredLetters));
    m_baseWidth = (lettersWidth / kMeasuredLetterPairs + 1) / 2;
    m_baseHeight = metrics.height();
}

QSize DialogUnits::ToPixels(int width, int height) const
{
    return {Scale(width, m_baseWidth, 4), Scale(height, m_baseHeight, 8)};
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const
{
    return {QPoint(Scale(x, m_baseWidth, 4), Scale(y, m_baseHeight, 8)), ToPixels(width, height)};
}

} // namespace platform
