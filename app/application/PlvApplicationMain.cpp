#include "app/application/PlvApplicationMain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>
#include <string>

#include "app/application/RVApplication.h"
#include "app/application/RVDocumentController.h"
#include "app/bridge/PlvEnginePath.h"
#include "foundation/PlvAppVersion.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

// Each file opens in its own window; one that cannot shows why and the others still open.
void OpenFiles(RVDocumentController& controller, const QStringList& files, char** argv, int firstFile)
{
    for (int i = 0; i < files.size(); ++i) {
        const char* bytes = argv[firstFile + i];
        QString error;
        if (!PlvEnginePathFromBytes(bytes)) {
            error = QObject::tr("\"%1\": the name is not valid UTF-8, so it cannot be opened.").arg(files[i]);
        } else if (controller.openDocumentURL(files[i], error) != nullptr) {
            continue;
        }
        PlvDialogRunner::Current().ShowError(nullptr, QObject::tr("The map cannot be opened"), error);
    }
}

// Where the file arguments begin among the raw arguments: the parser has taken the
// options, and the files are the trailing arguments in their order.
int FirstFileArgument(int argc, const QStringList& files)
{
    return argc - static_cast<int>(files.size());
}

}  // namespace

int PlvApplicationMain(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PloraVine"));
    QApplication::setApplicationVersion(QString::fromWCharArray(PLV_APP_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QObject::tr("Mind maps in windows."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"), QObject::tr("Maps to open."), QStringLiteral("[FILE...]"));
    parser.process(application);

    RVDocumentController controller;
    if (!controller.awake()) {
        std::fprintf(stderr, "PloraVine: the map engine did not start.\n");
        return 1;
    }
    controller.delegate()->applicationDidFinishLaunching();
    const QStringList files = parser.positionalArguments();
    OpenFiles(controller, files, argv, FirstFileArgument(argc, files));
    if (controller.documents().empty())
        controller.newDocument();
    if (controller.documents().empty())
        return 1;
    return QApplication::exec();
}
