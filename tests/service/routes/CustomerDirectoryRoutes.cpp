/*
 * Answers directory lookups over SOAP and call requests over plain GET from the same rows of the
 * state. A lookup runs from ReadCall, which reduces the request to an operation and an id, to
 * Envelope, which wraps the table from WriteTable; what cannot be read or is unknown ends in
 * Fault. Both response builders start with OpenBody and rely on the end of the document to close
 * what is still open. The handlers copy the rows under the state mutex and do parsing, matching
 * and XML writing outside it.
 */
#include "LoopbackService.h"
#include "ReadState.h"
#include "ServiceRoutes.h"

#include <QJsonArray>
#include <QMutexLocker>
#include <QUrlQuery>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// The customer edition's directory web service and make-call service, on the auth address.
// The directory answers SOAP 1.2 (document/literal) with the demo data's "customer_directory" rows
// as a data-set table; the make-call service answers ">OK<" for a known extension calling a known
// extension or mobile number.
namespace {

// Requests are matched against this namespace as well, so an envelope of another SOAP version has
// no recognised Body and ends in the fault reply.
const QString kSoapEnvelope = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString kSchema = QStringLiteral("http://www.w3.org/2001/XMLSchema");
// These are both the keys read from a row and the element names written, in this order.
const QStringList kColumns = {QStringLiteral("ID"),
                              QStringLiteral("내선"),
                              QStringLiteral("핸드폰"),
                              QStringLiteral("부재"),
                              QStringLiteral("인수인계자"),
                              QStringLiteral("인수인계자직위"),
                              QStringLiteral("인수인계자내선"),
                              QStringLiteral("근무형태")};

struct SoapCall
{
    QString operation; // local name of the request element, empty when none was found
    QString id;        // the Member request's login id
};

// The operation is the first element in the directory namespace after Body has opened. ID is
// matched by local name alone, whatever its namespace, and only after the operation; a later ID
// replaces an earlier one.
SoapCall ReadCall(const QByteArray& body)
{
    SoapCall call;
    QXmlStreamReader reader(body);
    bool inBody = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.namespaceUri() == kSoapEnvelope && reader.name() == QLatin1String("Body"))
            inBody = true;
        else if (inBody && call.operation.isEmpty() && reader.namespaceUri() == CustomerDirectoryNamespace())
            call.operation = reader.name().toString();
        else if (!call.operation.isEmpty() && reader.name() == QLatin1String("ID"))
            call.id = reader.readElementText();
    }
    // An error anywhere, even after the operation was read, discards the whole call. The empty
    // operation then leads the route to the fault reply.
    return reader.hasError() ? SoapCall() : call;
}

// A null onlyId lists every row, any other value just the rows with that exact ID. When none
// matches, the result is an empty NewDataSet, not an error.
void WriteTable(QXmlStreamWriter& xml, const QJsonArray& rows, const QString& onlyId)
{
    xml.writeStartElement(kSchema, QStringLiteral("schema"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("NewDataSet"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("NewDataSet"));
    // This resets the default namespace for NewDataSet and its children. Without it the table and
    // its columns would inherit the directory namespace from the response element.
    xml.writeDefaultNamespace(QString());
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        if (!onlyId.isNull() && row.value(QStringLiteral("ID")).toString() != onlyId)
            continue;
        xml.writeStartElement(QStringLiteral("Table"));
        // A missing or non-string value becomes an empty element, so each Table carries all eight
        // columns.
        for (const QString& column : kColumns)
            xml.writeTextElement(column, row.value(column).toString());
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// The writer stands inside the body of a SOAP 1.2 envelope.
void OpenBody(QXmlStreamWriter& xml)
{
    xml.writeStartDocument();
    // Declared before the first element, both prefixes land on Envelope and hold for the whole
    // document.
    xml.writeNamespace(kSoapEnvelope, QStringLiteral("soap"));
    xml.writeNamespace(kSchema, QStringLiteral("xs"));
    xml.writeStartElement(kSoapEnvelope, QStringLiteral("Envelope"));
    xml.writeStartElement(kSoapEnvelope, QStringLiteral("Body"));
}

// The operation names the wrappers: Get_NORVANE_Member gives Get_NORVANE_MemberResponse around
// Get_NORVANE_MemberResult.
QByteArray Envelope(const QString& operation, const QJsonArray& rows, const QString& onlyId)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    OpenBody(xml);
    xml.writeStartElement(QStringLiteral("%1Response").arg(operation));
    // The declaration applies to the response element just opened, and the result element inherits
    // it.
    xml.writeDefaultNamespace(CustomerDirectoryNamespace());
    xml.writeStartElement(QStringLiteral("%1Result").arg(operation));
    WriteTable(xml, rows, onlyId);
    // This closes the result, the response, Body and Envelope in one step.
    xml.writeEndDocument();
    return out;
}

QByteArray Fault(const QString& text)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    OpenBody(xml);
    xml.writeStartElement(kSoapEnvelope, QStringLiteral("Fault"));
    xml.writeStartElement(kSoapEnvelope, QStringLiteral("Code"));
    // The value is a qualified name inside text, which the writer does not adjust. Its prefix must
    // stay the one OpenBody declares.
    xml.writeTextElement(kSoapEnvelope, QStringLiteral("Value"), QStringLiteral("soap:Sender"));
    xml.writeEndElement();
    xml.writeStartElement(kSoapEnvelope, QStringLiteral("Reason"));
    xml.writeStartElement(kSoapEnvelope, QStringLiteral("Text"));
    xml.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("en"));
    xml.writeCharacters(text);
    xml.writeEndDocument();
    return out;
}

// Dashes are dropped from the stored mobile number only: a stored "010-12-34" matches "0101234"
// but not "010-12-34". An empty number would equal the missing extension of some row, so a match
// still yields false for it.
bool Dialable(const QJsonArray& rows, const QString& number, bool mobileToo)
{
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        if (row.value(QStringLiteral("내선")).toString() == number ||
            (mobileToo && row.value(QStringLiteral("핸드폰")).toString().remove(QLatin1Char('-')) == number))
            return !number.isEmpty();
    }
    return false;
}

} // namespace

QString CustomerDirectoryNamespace()
{
    return QStringLiteral("http://directory.palvex.example.com/");
}

QString CustomerDirectoryPath()
{
    return QStringLiteral("/QuorlindCrsService/WebService/NORVANE.asmx");
}

void RegisterCustomerDirectoryRoutes(LoopbackService& service)
{
    // Escaping makes the dot in the path match literally, since routes are regular expressions.
    service.route(ServiceRole::Auth, "POST", QRegularExpression::escape(CustomerDirectoryPath()),
                  [&service](const RecordedRequest& request, const QStringList&, ServiceReply& reply) {
                      reply.contentType = "application/soap+xml; charset=utf-8";
                      const SoapCall call = ReadCall(request.body);
                      QJsonArray rows;
                      {
                          // The lock covers only the copy; later changes to the state do not alter
                          // these rows.
                          QMutexLocker lock(&service.stateMutex());
                          rows = service.state().value(QStringLiteral("customer_directory")).toArray();
                      }
                      if (call.operation == QLatin1String("Get_NORVANE_Organization")) {
                          reply.body = Envelope(call.operation, rows, QString());
                      } else if (call.operation == QLatin1String("Get_NORVANE_Member")) {
                          // Null would make WriteTable list everyone, so a Member request without
                          // an ID passes a non-null value and is still filtered.
                          reply.body = Envelope(call.operation, rows, call.id.isNull() ? QString("") : call.id);
                      } else {
                          // Bodies that ReadCall rejected arrive here too, as their operation is
                          // empty.
                          reply.status = 500;
                          reply.body = Fault(QStringLiteral("Unknown operation"));
                      }
                  });
    service.route(ServiceRole::Auth, "GET", QStringLiteral("/makecall\\.asmx/CallRun"),
                  [&service](const RecordedRequest& request, const QStringList&, ServiceReply& reply) {
                      const QUrlQuery query = RequestQuery(request);
                      const QString calling = query.queryItemValue(QStringLiteral("calling"), QUrl::FullyDecoded);
                      const QString receive = query.queryItemValue(QStringLiteral("receive"), QUrl::FullyDecoded);
                      QJsonArray rows;
                      {
                          QMutexLocker lock(&service.stateMutex());
                          rows = service.state().value(QStringLiteral("customer_directory")).toArray();
                      }
                      // The caller must be an extension, while the receiver may also be a mobile
                      // number. A refusal shows only in the body text; the status is not changed.
                      const bool placed = Dialable(rows, calling, false) && Dialable(rows, receive, true);
                      reply.contentType = "text/xml; charset=utf-8";
                      reply.body =
                          QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<string xmlns=\"%1\">%2</string>")
                              .arg(CustomerDirectoryNamespace(),
                                   placed ? QStringLiteral("OK") : QStringLiteral("NO SUCH NUMBER"))
                              .toUtf8();
                  });
}
