#pragma once

#include <QVariant>

class QUrl;

// What the program's text views load for a document: an image named by one emoji character from the
// emoji set at side x side, and with programResources the program's own ":/" resources. Everything
// else a text may name (local files, network addresses, style sheets) answers with a blank image or an
// empty text, so that no document reads a file or asks the network by itself.
QVariant LoadInlineResource(int type, const QUrl& name, int side, bool programResources);
