#pragma once

#include <QByteArrayList>
#include <QImageIOPlugin>

// An image plugin built into the test program that reads nothing and notes every format it is asked
// about: it shows whether a picture's read consults installed plugins.
class ProbeImagePlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QImageIOHandlerFactoryInterface" FILE "ProbeImagePlugin.json")
public:
    Capabilities capabilities(QIODevice*, const QByteArray& format) const override
    {
        asked.append(format);
        return {};
    }
    QImageIOHandler* create(QIODevice*, const QByteArray&) const override { return nullptr; }

    // The instance Qt made of this plugin, once it made one.
    static ProbeImagePlugin* Instance();

    mutable QByteArrayList asked;
};
