#include "file_notice.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>

namespace app {
namespace {

const char* const notice_name = "aviso_de_archivo";

}  // namespace

FileNotice::FileNotice(QWidget& window, const QString& text) : QLabel(text, &window)
{
    setObjectName(notice_name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_DeleteOnClose);
    // Its own look: the main window's style sheet would otherwise reach it.
    setStyleSheet(
        QStringLiteral("QLabel { background: rgba(35, 45, 60, 225); color: white; border-radius: 6px; "
                       "padding: 8px 16px; font-size: 10pt; }"));
    timer_.setSingleShot(true);
    timer_.setInterval(shown_ms);
    connect(&timer_, &QTimer::timeout, this, &FileNotice::expire);
    window.installEventFilter(this);
    place();
    show();
    raise();
    timer_.start();
}

void FileNotice::expire()
{
    timer_.stop();
    close();
}

bool FileNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}

void FileNotice::place()
{
    // Bottom centre, clear of the window's edge.
    const QWidget& window = *parentWidget();
    adjustSize();
    const int width = std::min(sizeHint().width(), window.width() - 24);
    resize(width, sizeHint().height());
    move((window.width() - width) / 2, window.height() - height() - 48);
}

FileNotice* file_notice(const QWidget& window)
{
    for (FileNotice* notice : window.findChildren<FileNotice*>(notice_name, Qt::FindDirectChildrenOnly))
        if (notice->isVisible())
            return notice;
    return nullptr;
}

void show_notice(QWidget& origin, const QString& text)
{
    QWidget& window = *origin.window();
    if (FileNotice* old = file_notice(window))
        old->expire();
    new FileNotice(window, text);
}

void announce_written(QWidget& origin, const QString& path)
{
    const QFileInfo file(path);
    show_notice(origin, QCoreApplication::translate("MainWindow", "Guardado: «%1» en %2")
                            .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
}

}  // namespace app
