// The program's resources, read as files: the Windows build's application
// manifest and resource script, and the desktop entry and icons.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <map>

namespace {

using Attributes = std::map<QString, QString>;

// Each assemblyIdentity of the manifest, in document order, with the
// element it stands in ("assembly" or "dependentAssembly").
std::vector<std::pair<QString, Attributes>> Identities(QXmlStreamReader& xml) {
    std::vector<std::pair<QString, Attributes>> found;
    QString parent;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"assemblyIdentity") {
            Attributes a;
            for (const auto& attribute : xml.attributes())
                a[attribute.name().toString()] = attribute.value().toString();
            found.emplace_back(parent, a);
        } else {
            parent = xml.name().toString();
        }
    }
    return found;
}

TEST(Manifest, NamesTheProgramAndDependsOnCommonControls6) {
    QFile file(QStringLiteral(DAZUDOZUV_APP_DIR "/dazudozuv.manifest"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    const auto identities = Identities(xml);
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_EQ(identities.size(), 2u);

    const auto& [ownParent, own] = identities[0];
    EXPECT_EQ(ownParent, "assembly");
    EXPECT_EQ(own.at("version"), "1.0.0.0");
    EXPECT_EQ(own.at("processorArchitecture"), "*");
    EXPECT_EQ(own.at("type"), "win32");

    const auto& [depParent, dep] = identities[1];
    EXPECT_EQ(depParent, "dependentAssembly");
    const Attributes expected = {{"type", "win32"},
                                 {"name", "Microsoft.Windows.Common-Controls"},
                                 {"version", "6.0.0.0"},
                                 {"processorArchitecture", "*"},
                                 {"publicKeyToken", "6595b64144ccf1df"},
                                 {"language", "*"}};
    EXPECT_EQ(dep, expected);
}

TEST(Manifest, TheResourceScriptHoldsTheIconAndTheManifestAsResource1) {
    QFile file(QStringLiteral(DAZUDOZUV_APP_DIR "/dazudozuv.rc"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList statements;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
        if (!line.trimmed().isEmpty() && !line.trimmed().startsWith("//"))
            statements << line.simplified();
    EXPECT_TRUE(statements.contains("MAINICON ICON \"icons/dazudozuv.ico\""));
    EXPECT_TRUE(statements.contains("1 24 \"dazudozuv.manifest\""));
    for (const char* path : {"/icons/dazudozuv.ico", "/dazudozuv.manifest"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(DAZUDOZUV_APP_DIR) + path)) << path;
}

TEST(DesktopEntry, NamesTheProgramItsCommandAndItsIcon) {
    QFile file(QStringLiteral(DAZUDOZUV_APP_DIR "/dazudozuv.desktop"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], "[Desktop Entry]");
    for (const char* entry : {"Type=Application", "Name=Dazudozuv", "Exec=dazudozuv",
                              "Icon=dazudozuv", "StartupWMClass=dazudozuv", "Terminal=false"})
        EXPECT_TRUE(lines.contains(entry)) << entry;
}

TEST(DesktopEntry, TheIconsAreA32PixelImageAndAScalableDrawing) {
    const QImage icon(QStringLiteral(DAZUDOZUV_APP_DIR "/icons/dazudozuv.png"));
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_TRUE(icon.hasAlphaChannel());

    QFile svg(QStringLiteral(DAZUDOZUV_APP_DIR "/icons/dazudozuv.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), u"svg");
    EXPECT_EQ(xml.attributes().value("viewBox"), u"0 0 32 32");
    while (!xml.atEnd()) xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

}  // namespace
