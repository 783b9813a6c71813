#include "Norvaneapi.h"

#include "ApiRequest.h"
#include "FixedLengthFile.h"

#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// The one part of an upload form: the file's UTF-8 name percent-encoded inside the quotes, so that
// no byte of it can end the header, and its type as the MIME database sees it.
QHttpPart FilePart(QIODevice* file, const QString& filePath)
{
    QHttpPart part;
    const QByteArray name = QFileInfo(filePath).fileName().toUtf8().toPercentEncoding();
    part.setRawHeader("Content-Disposition", "form-data; name=\"files[]\"; filename=\"" + name + '"');
    part.setHeader(QNetworkRequest::ContentTypeHeader, QMimeDatabase().mimeTypeForFile(filePath).name());
    part.setBodyDevice(file);
    return part;
}

} // namespace

QNetworkReply* Norvaneapi::sendUpload(const ApiRequest& call, const QString& filePath)
{
    QNetworkRequest request;
    if (!BuildRequest(call, request))
        return nullptr;
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // As long as the file is when the form's length is announced, whatever happens to it meanwhile.
    auto* file = new FixedLengthFile(filePath, form);
    if (!file->open(QIODevice::ReadOnly)) {
        delete form;
        return nullptr;
    }
    form->append(FilePart(file, filePath));
    QNetworkAccessManager* manager = managerFor(call, request, false);
    QNetworkReply* reply = manager->post(request, form);
    if (!reply) {
        delete form;
        if (isOwnConnectionManager(manager))
            delete manager;
        return nullptr;
    }
    form->setParent(reply); // the form and its file go with the reply
    return reply;
}
