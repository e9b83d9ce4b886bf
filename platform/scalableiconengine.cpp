/*
 * Draws an icon from a fixed pixmap or, at other sizes, from an SVG picture. Painting and direct
 * requests both end in pixmap(), which alone chooses between the two. Mode and state are ignored
 * there, so a disabled icon looks like an enabled one.
 */
#include "scalableiconengine.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace platform {

ScalableIconEngine::ScalableIconEngine(QPixmap drawn, QString scalableSource)
    : m_drawn(std::move(drawn)),
      m_scalableSource(std::move(scalableSource))
{
}

void ScalableIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // At ratio 2 a 16 by 16 rectangle asks for 32 by 32 pixels, drawn back into the 16 by 16
    // rectangle.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, pixmap((QSizeF(rect.size()) * scale).toSize(), mode, state));
}

QPixmap ScalableIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State)
{
    if (size == m_drawn.size())
        return m_drawn;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The string is a file name for QSvgRenderer, loaded anew on each call.
    QSvgRenderer(m_scalableSource).render(&painter, QRectF(QPointF(), size));
    painter.end();
    return QPixmap::fromImage(image);
}

QSize ScalableIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    return size;
}

// The sizes a window system asks for when it keeps pictures of its own,
// such as an X window's icon property.
QList<QSize> ScalableIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const int side : {16, 24, 32, 48, 64, 128, 256})
        sizes.append(QSize(side, side));
    return sizes;
}

QIconEngine* ScalableIconEngine::clone() const
{
    return new ScalableIconEngine(m_drawn, m_scalableSource);
}

} // namespace platform
