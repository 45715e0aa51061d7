// The SVG paint device: texts and font names holding XML's special
// characters come back from the document as they were drawn.
#include <gtest/gtest.h>

#include <QFont>
#include <QPainter>
#include <QXmlStreamReader>

#include "forms/svg_image.h"

namespace {

TEST(SvgImage, EscapesTheCharactersXmlReservesInTextsAndAttributes) {
    const QString text = QStringLiteral("a < b & c > \"d\" 'e'");
    const QString family = QStringLiteral("Sans \"Q\" & <Co>");
    forms::SvgImage svg(QSize(200, 50));
    {
        QPainter painter(&svg);
        QFont font(family);
        font.setPixelSize(12);
        painter.setFont(font);
        painter.drawText(QPointF(10, 30), text);
    }
    const QByteArray document = svg.Document();
    for (const char* raw : {"a < b", "& c", "c > ", "\"d\"", "\"Q\"", "<Co>"})
        EXPECT_FALSE(document.contains(raw)) << raw << " left as it is in " << document.constData();
    for (const char* entity :
         {"a &lt; b &amp; c &gt; &quot;d&quot;", "Sans &quot;Q&quot; &amp; &lt;Co&gt;"})
        EXPECT_TRUE(document.contains(entity))
            << entity << " missing from " << document.constData();

    QXmlStreamReader xml(document);
    QStringList texts, families;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"text") continue;
        families << xml.attributes().value(QStringLiteral("font-family")).toString();
        texts << xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(texts, QStringList{text});
    ASSERT_EQ(families.size(), 1);
    EXPECT_TRUE(families[0].contains(family)) << families[0].toStdString();
}

}  // namespace
