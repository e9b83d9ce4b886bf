// Build tool: renders the 32 by 32 application icon at the sizes a desktop
// looks for, enlarged pixel for pixel so it stays crisp.
//   iconrenderer <output folder> <size>...
#include <QDir>
#include <QImage>
#include <QString>

#include "parlendo.xpm"

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    const QImage icon(parlendo_xpm);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int arg = 2; arg < argc; ++arg) {
        const int size = QString::fromLatin1(argv[arg]).toInt();
        const QImage rendered = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (size <= 0 || !rendered.save(folder.filePath(QStringLiteral("parlendo-%1.png").arg(size))))
            return 1;
    }
    return 0;
}
