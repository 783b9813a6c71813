/*
 * Maps file names and keys to icons held in one shared store. Lookups reach the maps through
 * KeyIcons and ExtensionIcons, which first let ReadIcons do any loading that is due. A single load
 * fills both maps, whichever was asked for. Before InitFileTypeIcons the maps are empty and
 * lookups give null icons.
 */
#include "FileTypeIcons.h"

#include "PixmapHelpers.h"

#include <QMap>

#include <utility>

namespace {

// GUI thread only. InitFileTypeIcons, called while the main window is built, only makes the
// icons due; they are read from the bundle when first asked for, after the first window shows.
struct FileTypeIconStore
{
    bool due = false;
    QMap<QString, QIcon> keyIcons;
    QMap<QString, QIcon> extensionIcons;
};

FileTypeIconStore& Store()
{
    static FileTypeIconStore store;
    return store;
}

QIcon LoadFileIcon(const QString& key)
{
    return QIcon(LoadPixmapRect(QStringLiteral(":/Norvane/image/file_icon/icon_file_%0.png").arg(key), 0, 0, 0, 0));
}

void ReadIcons()
{
    // Clears the flag while testing it, so later lookups skip the load; another InitFileTypeIcons
    // call makes the next lookup read the icons again.
    if (!std::exchange(Store().due, false))
        return;
    // GetFileTypeIcon asks for "folder" and "etc" by these names, so they have to stay in the
    // list.
    for (const char* key : {"folder", "folder_high", "etc"})
        Store().keyIcons.insert(QLatin1String(key), LoadFileIcon(QLatin1String(key)));
    // Entries must be lower case, because GetFileTypeIcon lowers the extension before searching.
    static const char* const extensions[] = {"7z",  "ai",   "alz", "avi", "bmp",  "bz",  "bz2",  "doc",  "docx", "egg",
                                             "eps", "exe",  "fla", "gif", "giff", "gz",  "htm",  "html", "hwp",  "ico",
                                             "jar", "jpeg", "jpg", "lha", "lzh",  "mov", "mp3",  "mp4",  "pdf",  "png",
                                             "ppt", "pptx", "psd", "rar", "rtf",  "swf", "tar",  "tbz",  "tbz2", "tgz",
                                             "tif", "tiff", "txt", "wma", "wmv",  "xls", "xlsx", "zip"};
    for (const char* extension : extensions)
        Store().extensionIcons.insert(QLatin1String(extension), LoadFileIcon(QLatin1String(extension)));
}

QMap<QString, QIcon>& KeyIcons()
{
    ReadIcons();
    return Store().keyIcons;
}

QMap<QString, QIcon>& ExtensionIcons()
{
    ReadIcons();
    return Store().extensionIcons;
}

} // namespace

void InitFileTypeIcons()
{
    Store().due = true;
}

QIcon GetFileTypeIcon(const QString& name, bool folder)
{
    if (folder)
        return GetFileTypeIconByKey(QStringLiteral("folder"));
    // "a.tar.GZ" gives "gz"; a name without a dot or ending in one gives an empty extension, which
    // falls through to "etc".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    const auto found = ExtensionIcons().constFind(extension);
    if (found != ExtensionIcons().constEnd())
        return found.value();
    return GetFileTypeIconByKey(QStringLiteral("etc"));
}

QIcon GetFileTypeIconByKey(const QString& key)
{
    return KeyIcons().value(key);
}
