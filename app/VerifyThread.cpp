#include "VerifyThread.h"

#include "SignVerifier.h"
#include "common/foundation/Log.h"

void VerifyThread::run()
{
    const QString tag = QStringLiteral("VerifyThread::run");
    WriteLog(1, tag, "Verify Signature start : %ls", qUtf16Printable(filePath_));
    const bool passed = CheckSetupSignature(filePath_);
    WriteLog(1, tag, "Verify Signature finish : %s", passed ? "success" : "fail");
    emit sig_VerifyThreadFinish(passed ? 0 : -1);
}
