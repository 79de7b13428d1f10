#pragma once

#include <QImage>
#include <QList>
#include <QWidget>

#include <memory>

class QAction;
class QMimeData;
class QSvgRenderer;

namespace kesora {

/// The seal imprint picture: pasted from the clipboard, loaded or dropped as a file, drawn on
/// the form and into printed pages. A vector picture (SVG) keeps its aspect ratio; a raster
/// image fills the control. The picture belongs to the user, not to a claim: the form keeps
/// it for the next start (KeptImprint).
class CImprintCtrlEx : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { None, Vector, Raster };

    explicit CImprintCtrlEx(QWidget *parent = nullptr);
    ~CImprintCtrlEx() override;

    /// Whether the data offers a picture this control takes (SVG or a raster image).
    static bool canPaste(const QMimeData *mime);
    /// Whether the system clipboard offers one.
    static bool clipboardHasPicture();

    /// Takes the picture from the clipboard and empties the clipboard; false (picture
    /// unchanged) when the clipboard holds none.
    bool pasteImprint();
    /// Takes the picture of a file (SVG or any readable image); false leaves the picture as it was.
    bool loadFile(const QString &path);
    /// loadFile, saying so in a message box when the file gives no picture.
    bool openFile(const QString &path);
    /// Takes the picture of a file's bytes (SVG or any readable image); false leaves it as it was.
    bool loadData(const QByteArray &bytes);
    /// The picture as file bytes: the SVG as it came, a raster image as PNG; empty without one.
    QByteArray pictureData() const;
    void clearImprint();
    bool hasImprint() const { return m_kind != Kind::None; }
    Kind kind() const { return m_kind; }
    /// Where the picture is drawn in the control.
    QRect pictureRect() const { return m_pictureRect; }

    /// Draws the picture into rect, 2 pixels in on each side (the control and printed pages).
    void drawImprint(QPainter &painter, const QRect &rect) const;

    /// The commands of the context menu "印影" (the frame owns them).
    void setContextActions(const QList<QAction *> &actions) { m_contextActions = actions; }
    const QList<QAction *> &contextActions() const { return m_contextActions; }

signals:
    /// The picture was taken, replaced or cleared.
    void imprintChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool takeVector(const QByteArray &svg);
    void takeRaster(const QImage &image);

    Kind m_kind = Kind::None;
    std::unique_ptr<QSvgRenderer> m_svg;
    QByteArray m_svgData;
    QImage m_image;
    QRect m_pictureRect;
    QList<QAction *> m_contextActions;
};

} // namespace kesora
