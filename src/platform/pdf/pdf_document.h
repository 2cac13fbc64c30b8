#pragma once

// PdfDocument: the PDF library of the report and the floor-plan import.
//
// One object is one document, either built (new pages drawn with text,
// paths, pictures, layers and note annotations, then saved) or loaded from
// a file (read for its page sizes and rendered to pictures). Operations carry
// the names the report and the floor-plan import call them by, with the
// arguments those callers give; each returns whether it did its work (or an
// id, a count, 0 for failure) and never throws or shows anything. poppler's
// messages are silenced; Qt's picture readers may still log a damaged
// picture through Qt's message handler, which the program owns.
//
// Conventions:
// - Positions and lengths are in the measurement unit (SetMeasurementUnits:
//   0 points, 1 millimetres, 2 inches; default points) from the origin
//   corner (SetOrigin: 0 bottom left, 1 top left, 2 top right, 3 bottom
//   right; default bottom left). Both settings apply to the calls made after
//   them and survive LoadFromFile.
// - Angles are degrees, counter-clockwise on the page whatever the origin.
//   Rotated boxes and pictures turn about the given corner; text turns about
//   the start of its base line, shifted by the alignment.
// - Text sizes are points. Texts are Unicode; the file holds them in
//   WinAnsiEncoding, and a character outside it is written as "?".
// - Colours are red, green, blue from 0 to 1.
// - Pages, content streams, fonts, images, layers and annotations are
//   numbered from 1.
// - A new document has no pages. InsertPages makes the first new page the
//   current page; SelectPage with a number that is not a page leaves the
//   current page as it is.

#include "platform/pdf/document_data.h"

#include <QString>

#include <memory>
#include <vector>

namespace ravelin::pdf {

class LoadedDocument;

// Codes of SetTextAlign.
enum class TextAlign { Left = 0, Centre = 1, Right = 2 };

// Codes of SetInformation.
enum class InformationKey { Author = 1, Title = 2, Subject = 3, Keywords = 4, Creator = 5, Producer = 6 };

// Codes of SetAnnotDblProperty: the note's rectangle by its upper left
// corner, width and height.
enum class AnnotProperty { Left = 105, Top = 106, Width = 107, Height = 108 };

// Icon codes of AddNoteAnnotation.
enum class NoteIcon { Comment = 101, Key = 102, Note = 103, Help = 104, NewParagraph = 105, Paragraph = 106, Insert = 107 };

class PdfDocument {
public:
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // ---- Coordinates -------------------------------------------------------
    bool SetMeasurementUnits(int units);
    bool SetOrigin(int origin);

    // ---- Document ----------------------------------------------------------
    // A document information entry (see InformationKey); an empty value is
    // written as an empty text.
    bool SetInformation(int key, const QString& value);
    // Where a viewer opens the file. Destination types: 1 page at (left, top)
    // with zoom percent (0 keeps the viewer's zoom), 2 whole page, 3 page
    // width at top, 4 page height at left, 5 the rectangle left, top, right,
    // bottom, 6-8 as 2-4 for the page's contents. The page is checked when
    // the file is saved: a page that does not exist then gives no open
    // action.
    bool SetOpenActionDestinationFull(int page, double zoom, int destination_type, double left, double top,
                                      double right, double bottom);

    // ---- Pages -------------------------------------------------------------
    // Inserts `count` empty A4 portrait pages so that the first becomes page
    // `start_page` (a number beyond the end appends); the first new page is
    // current. Returns its number, 0 when nothing was inserted.
    int InsertPages(int start_page, int count);
    int PageCount() const;
    // Makes a page current, drawing into its last content stream.
    bool SelectPage(int page);
    // Paper size by name: "A0" … "A6", "Letter", "Legal", each also with
    // " Landscape" ("A4 Landscape").
    bool SetPageSize(const QString& name);
    // Size of the current page in the measurement unit, 0 without one.
    double PageWidth() const;
    double PageHeight() const;

    // ---- Layers and content streams -----------------------------------------
    // An optional content group (PDF layer), visible unless switched off.
    int NewOptionalContentGroup(const QString& name);
    // Whether the layer shows when the file is opened.
    bool SetOptionalContentGroupVisible(int group, bool visible);
    // Appends a content stream to the current page and draws into it; later
    // streams are painted over earlier ones. Returns its number.
    int NewContentStream();
    bool SelectContentStream(int stream);
    // Puts the current content stream into a layer; 0 takes it out again.
    bool SetContentStreamOptional(int group);

    // ---- Text --------------------------------------------------------------
    // Finds a TrueType font by family name (blanks around it ignored) and
    // returns its id; the font is referenced by name, or embedded when
    // `embed` is set. 0 when no such font can be found.
    int AddTrueTypeFont(const QString& font_name, bool embed);
    bool SelectFont(int font);
    bool SetTextSize(double points);
    bool SetTextAlign(int alignment);
    bool SetTextColor(double red, double green, double blue);
    // Width of the text in the selected font and size (measurement unit).
    double GetTextWidth(const QString& text) const;
    // Height of a line of text: the text size in the measurement unit.
    double GetTextHeight() const;
    // (x, y) is the alignment point on the base line.
    bool DrawRotatedText(double x, double y, double angle, const QString& text);

    // ---- Lines, paths and boxes ------------------------------------------------
    bool SetLineColor(double red, double green, double blue);
    bool SetFillColor(double red, double green, double blue);
    bool SetLineWidth(double width);
    bool StartPath(double x, double y);
    bool AddLineToPath(double x, double y);
    bool ClosePath();
    // Paints and ends the path: 0 outline, 1 fill, 2 fill and outline.
    bool DrawPath(int option);
    bool DrawLine(double x1, double y1, double x2, double y2);
    // A box with its lower left corner at (left, bottom), turned by the
    // angle about that corner; option as DrawPath.
    bool DrawRotatedBox(double left, double bottom, double width, double height, double angle, int option);

    // ---- Pictures -----------------------------------------------------------
    // A picture file (JPEG, PNG, BMP … by its contents); returns its id, 0
    // when the file can not be read as a picture. The new image is selected.
    int AddImageFromFile(const QString& file_name);
    bool SelectImage(int image);
    // Draws the selected picture upright into the rectangle with its lower
    // left corner at (left, bottom), turned by the angle about that corner.
    // A negative width or height extends the rectangle the other way; the
    // picture is never mirrored.
    bool DrawRotatedImage(double left, double bottom, double width, double height, double angle);

    // ---- Note annotations ------------------------------------------------------
    // A note on the current page: its icon (see NoteIcon) at the upper left
    // corner (left, top), a popup with the title and contents at the popup
    // rectangle, the colour, and whether it starts open. Returns its number on
    // the page, 0 on failure.
    int AddNoteAnnotation(double left, double top, int icon, double popup_left, double popup_top,
                          double popup_width, double popup_height, const QString& title,
                          const QString& contents, double red, double green, double blue, bool open);
    // Notes on the current page.
    int AnnotationCount() const;
    bool SetAnnotRect(int annotation, double left, double top, double width, double height);
    bool SetAnnotDblProperty(int annotation, int property, double value);

    // ---- Security and output ------------------------------------------------------
    // The permission code for Encrypt.
    int EncodePermissions(bool print, bool copy, bool change, bool add_notes, bool fill_fields,
                          bool copy_accessibility, bool assemble, bool print_full) const;
    // Streams of the saved file are Flate-compressed (and small objects
    // packed into object streams); without it content streams stay plain.
    bool CompressContent();
    // Encrypts the saved file with the standard security handler. Strength 1
    // is RC4 with a 128-bit key (the only strength offered). An empty user
    // password lets everybody open the file with the given permissions.
    // Passwords are taken as Latin-1.
    bool Encrypt(const QString& owner_password, const QString& user_password, int strength, int permissions);
    // Writes a built document; the target is replaced only when the whole
    // file was written. After a failure SaveFailure() tells why.
    bool SaveToFile(const QString& file_name);
    // Why the last SaveToFile failed (Dutch, as the file helper gives it);
    // empty after a success.
    const QString& SaveFailure() const { return save_failure_; }
    // Fixed file identifier, so that equal documents give equal files.
    void SetRepeatableOutput(bool repeatable);

    // ---- Reading existing files -------------------------------------------------
    // Replaces this document by the file. An encrypted file that needs a
    // password still loads; it has no readable pages until it is decrypted.
    bool LoadFromFile(const QString& file_name, const QString& password);
    // 1 when the document is encrypted, else 0.
    int EncryptionStatus() const;
    // Lifts the encryption: succeeds when the pages can be read (no user
    // password, or the right one was given to LoadFromFile).
    bool Decrypt();
    // Renders a page of a loaded file to a picture file; format 1 is JPEG
    // (the only format offered).
    bool RenderPageToFile(double dpi, int page, int format, const QString& file_name);

private:
    Page* current_page();
    const Page* current_page_data() const;
    // In points; empty without a current page.
    QSizeF current_page_size() const;
    ContentStream* current_stream();
    // Packs the current page (see shared_content.h): only the current page
    // is drawn into.
    void leave_current_page();
    QPointF to_page(double x, double y) const;
    // GetTextWidth of a text already in the font's code page.
    double width_of_encoded(const QByteArray& encoded) const;
    bool draw_path(const std::vector<QPointF>& points, bool closed, int option);
    NoteAnnotation* note(int annotation);
    bool editable() const;

    DocumentData document_;
    std::unique_ptr<LoadedDocument> loaded_;
    QString save_failure_;
    CoordinateSystem coordinates_;
    int page_ = 0;
    std::size_t stream_ = 0;
    int font_ = 0;
    int image_ = 0;
    double text_size_ = 12.0;
    TextAlign align_ = TextAlign::Left;
    Rgb text_colour_;
    Rgb line_colour_;
    Rgb fill_colour_;
    double line_width_ = 1.0;
    std::vector<QPointF> path_;
    bool path_closed_ = false;
};

} // namespace ravelin::pdf
