/*
 * Builds a private contents folder, starts a controller on it and writes themes into it. A theme
 * is three files sharing one base name: a document made by the engine, a preview picture and a
 * description that points at both. Making the document needs the engine that the constructor
 * started.
 */
#include "tests/app/support/ThemeWorld.h"

#include <QImage>
#include <QStandardPaths>

#include "tests/app/support/AppWorld.h"

namespace fs = std::filesystem;

ThemeWorld::ThemeWorld() : contents(folder / "Contents")
{
    QStandardPaths::setTestModeEnabled(true);
    // A copy, so that themes added by a test never reach the built folder; the subfolders are
    // created in case it lacks them.
    fs::copy(PlvBuiltContents(), contents, fs::copy_options::recursive);
    for (const char* sub : {"Templates", "TemplatesMap"})
        fs::create_directories(contents / sub);
    Config::Places places = AppWorld::TestPlaces();
    places.contentFolder = QString::fromStdString(contents.string());
    controller = std::make_unique<RVDocumentController>(places);
    started = controller->awake();
}

ThemeWorld::~ThemeWorld()
{
    controller.reset();
}

QString ThemeWorld::Contents(const std::string& relative) const
{
    return QString::fromStdString((contents / relative).string());
}

void ThemeWorld::Describe(const std::string& sub, const std::string& file, const QString& keyword,
                          const QString& filePath, const QString& previewPath, int id)
{
    QString xml = QStringLiteral("<Theme id=\"%1\">").arg(id);
    // The name fills both tags, and empty text leaves the element out altogether.
    const auto element = [&](const char* name, const QString& text) {
        if (!text.isEmpty())
            xml += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), text);
    };
    element("FilePath", filePath);
    element("PreviewPath", previewPath);
    element("Keyword", keyword);
    xml += QStringLiteral("</Theme>");
    const auto* units = reinterpret_cast<const uint8_t*>(xml.utf16());
    // Two bytes for each UTF-16 unit, in the machine's byte order and without a byte order mark.
    PlvWriteFile(contents / sub / file, std::vector<uint8_t>(units, units + xml.size() * 2));
}

void ThemeWorld::AddTheme(const std::string& sub, const QString& keyword, int id)
{
    const std::string name = keyword.toStdString();
    const std::string base = sub.empty() ? name : sub + "/" + name;
    AppWorld::MakeBook(Contents(base + ".qdm"), {QStringLiteral("Central"), keyword});
    QImage preview(8, 6, QImage::Format_RGB32);
    preview.fill(Qt::darkCyan);
    preview.save(Contents(base + ".png"));
    // The description uses the engine's spelling, with a placeholder and backslashes: sub
    // "Templates" and keyword "Blue" give ${Contents}\Templates\Blue.qdm, while the file is
    // written under a slash path.
    const std::string engineBase = "${Contents}\\" + (sub.empty() ? name : sub + "\\" + name);
    Describe(sub, name + ".xml", keyword, QString::fromStdString(engineBase + ".qdm"),
             QString::fromStdString(engineBase + ".png"), id);
}
