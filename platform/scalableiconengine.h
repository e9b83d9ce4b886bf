#pragma once

#include <QIconEngine>
#include <QPixmap>
#include <QString>

namespace platform {

// An icon drawn pixel for pixel at one size and also kept as a scalable
// picture: the drawing where exactly its size is asked for, the picture
// rendered afresh at every other size, so that it stays sharp at any
// device pixel ratio instead of being enlarged.
class ScalableIconEngine : public QIconEngine {
public:
    ScalableIconEngine(QPixmap drawn, QString scalableSource);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    // `size` in device pixels: QIcon asks for the size times the ratio.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    QPixmap m_drawn;
    QString m_scalableSource;
};

} // namespace platform
