// The install-time program: the installer runs it and reads only its exit code.
#include "SetupmateCommand.h"

#include <QFile>
#include <QStringList>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return SetupmateCommand::Run(arguments);
}
