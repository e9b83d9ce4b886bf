// Build tool: renders the scalable application icon to the PNG sizes a
// desktop looks for.
//   iconrenderer <icon.svg> <output folder> <size>...
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool Render(QSvgRenderer& icon, int size, const QString& path)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels; without this fill, whatever the icon leaves
    // uncovered would show garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    icon.render(&painter, QRectF(0, 0, size, size));
    // Painting has to end before the image is saved, while the painter still has hold of it.
    painter.end();
    return image.save(path);
}

} // namespace

int main(int argc, char* argv[])
{
    // argc counts the program name too, so 4 means an icon, a folder and at least one size.
    if (argc < 4) {
        std::fputs("usage: iconrenderer <icon.svg> <output folder> <size>...\n", stderr);
        return 2;
    }
    QSvgRenderer icon(QString::fromLocal8Bit(argv[1]));
    if (!icon.isValid()) {
        std::fprintf(stderr, "iconrenderer: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    for (int arg = 3; arg < argc; ++arg) {
        // toInt gives 0 for text that is not a number, so "abc" is refused below just as "0" or
        // "-16" is. The first failure ends the run; images already written stay.
        const int size = QString::fromLatin1(argv[arg]).toInt();
        const QString path = folder.filePath(QStringLiteral("parlendo-%1.png").arg(size));
        if (size <= 0 || !Render(icon, size, path)) {
            std::fprintf(stderr, "iconrenderer: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
