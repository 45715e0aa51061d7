// The program's resources, read as files: the Windows build's application
// manifest and resource script, the desktop entry, the icons, the AppStream
// metainfo, and the version they share.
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

// One id names the desktop entry, the metainfo, the icons and the window
// class, so that the desktop matches the running window with its launcher.
const QString kId = QStringLiteral(DAZUDOZUV_DESKTOP_ID);

QString AppFile(const QString& relative) {
    return QStringLiteral(DAZUDOZUV_APP_DIR "/") + relative;
}

TEST(DesktopEntry, NamesTheProgramItsCommandItsIconAndItsWindowClass) {
    QFile file(AppFile(kId + ".desktop"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], "[Desktop Entry]");
    for (const QString& entry :
         {QStringLiteral("Type=Application"), QStringLiteral("Name=Dazudozuv"),
          QStringLiteral("Exec=dazudozuv"), "Icon=" + kId, "StartupWMClass=" + kId,
          QStringLiteral("Terminal=false")})
        EXPECT_TRUE(lines.contains(entry)) << entry.toStdString();
}

// Each size a desktop asks for, rendered from the scalable drawing.
class HicolorIcon : public ::testing::TestWithParam<int> {};

TEST_P(HicolorIcon, IsASquareImageOfItsSizeWithTransparency) {
    const int size = GetParam();
    const QString path =
        AppFile(QStringLiteral("icons/hicolor/%1x%1/apps/").arg(size) + kId + ".png");
    const QImage icon(path);
    ASSERT_FALSE(icon.isNull()) << path.toStdString();
    EXPECT_EQ(icon.size(), QSize(size, size));
    EXPECT_TRUE(icon.hasAlphaChannel());
    EXPECT_LT(icon.pixelColor(0, 0).alpha(), 32) << "the rounded corners are see-through";
    EXPECT_EQ(icon.pixelColor(size / 2, size / 4).alpha(), 255) << "the drawing is opaque";
}

INSTANTIATE_TEST_SUITE_P(Sizes, HicolorIcon, ::testing::Values(16, 24, 32, 48, 64, 128, 256));

TEST(DesktopEntry, TheScalableIconIsAnSvgDrawing) {
    QFile svg(AppFile("icons/hicolor/scalable/apps/" + kId + ".svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), u"svg");
    EXPECT_EQ(xml.attributes().value("viewBox"), u"0 0 32 32");
    while (!xml.atEnd()) xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

// The texts of the metainfo's elements with this name, by their xml:lang
// ("" for the untranslated one), in document order.
std::map<QString, QStringList> Texts(const QString& path, const QString& element) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::map<QString, QStringList> found;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != element) continue;
        const QString lang = xml.attributes().value("xml:lang").toString();
        found[lang] << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return found;
}

TEST(Metainfo, CarriesTheIdAndLaunchesTheDesktopEntry) {
    const QString path = AppFile(kId + ".metainfo.xml");
    EXPECT_EQ(Texts(path, "id")[""], QStringList{kId});
    EXPECT_EQ(Texts(path, "launchable")[""], QStringList{kId + ".desktop"});
    EXPECT_EQ(Texts(path, "binary")[""], QStringList{"dazudozuv"});
}

TEST(Metainfo, NameSummaryAndDescriptionInEnglishAndFrench) {
    const QString path = AppFile(kId + ".metainfo.xml");
    EXPECT_EQ(Texts(path, "name")[""], QStringList{"Dazudozuv"});
    for (const char* element : {"summary", "p", "caption"}) {
        const auto texts = Texts(path, QString::fromLatin1(element));
        ASSERT_TRUE(texts.count("") && texts.count("fr")) << element;
        EXPECT_EQ(texts.at("").size(), texts.at("fr").size())
            << element << ": one French text each";
    }
}

// The version lives in the CMake project; the metainfo's newest release and
// the Debian package's newest entry must name the same one.
TEST(Version, TheMetainfoAndTheDebianChangelogCarryTheProjectVersion) {
    QFile metainfo(AppFile(kId + ".metainfo.xml"));
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&metainfo);
    QString newest;
    while (!xml.atEnd() && newest.isEmpty())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"release")
            newest = xml.attributes().value("version").toString();
    EXPECT_EQ(newest, DAZUDOZUV_VERSION);

    QFile changelog(QStringLiteral(DAZUDOZUV_SOURCE_DIR "/debian/changelog"));
    ASSERT_TRUE(changelog.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString first = QString::fromUtf8(changelog.readLine());
    EXPECT_TRUE(first.startsWith("dazudozuv (" DAZUDOZUV_VERSION ") ")) << first.toStdString();
}

}  // namespace
