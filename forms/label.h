// TLabel: a caption that sizes itself to its text. The caption is kept as
// given; on screen "&" hides itself and underlines the next character and
// "&&" shows one "&":  "&Fichier" -> Fichier with F underlined, "A && B" -> "A & B".
#pragma once

#include <QLabel>
#include <string>

namespace forms {

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit TLabel(QWidget* parent = nullptr);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    // For declared layouts (.ui files); the same caption in Unicode.
    QString caption() const;
    void setCaption(const QString& caption);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TForm;  // measures its labels once their fonts are applied
    void AdjustSize();

    std::string caption_;
};

}  // namespace forms
