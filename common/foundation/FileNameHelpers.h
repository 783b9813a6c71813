#pragma once

#include <QString>

// Turns a name from outside (the service, a peer, a drop) into a plain file name: folders are cut
// off (at "/" and "\"), control characters removed, the characters \ / : * ? " < > | replaced by
// "_", surrounding blanks and trailing dots trimmed, reserved device names and "." or ".."
// prefixed by "_", and the name shortened to 255 UTF-8 bytes keeping its extension. An empty
// result becomes "_".
QString SanitizeFileName(const QString& name);

// The path itself when nothing of that name exists, else the first free "<base>(n).<ext>".
// The file name part is sanitised first.
QString MakeUniqueFileName(const QString& path);
// "<folder><base>_<milliseconds>.<extension>" that does not exist, base being the sanitised file
// name up to its first "."; empty for an empty path.
QString MakeNumberedFileName(const QString& path, const QString& extension);

// The text after the last "." of the path's last part; empty when that part has none.
QString GetFileExtension(const QString& path);
// 3 video, 2 image, 1 any other file, by the extension (case ignored).
int FileTypeByExtension(const QString& fileName);
// "a.b.c.d" of an executable's version resource; empty when there is none.
QString GetFileVersionText(const QString& filePath);
