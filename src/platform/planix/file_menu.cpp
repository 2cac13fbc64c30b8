/*
 * Builds the menu from the interfaces that the plug-ins offer and runs the chosen import or
 * export. Each entry remembers the number of its interface, asks for a file name with that
 * interface's filter, and then calls the import or export with it. Failures end in a message box,
 * and a cancelled dialog ends the action silently.
 */
#include "file_menu.h"

#include "underlay.h"

#include <QFileDialog>
#include <QMessageBox>

#include <string>

namespace planix {

namespace {

QString iface_text(int iface, int (*get)(int, char*, int))
{
    // Zeroed first, so an interface that writes nothing yields an empty text.
    char buffer[PX_ADDIN_TEXT_MAX] = {};
    get(iface, buffer, sizeof buffer);
    return QString::fromUtf8(buffer);
}

// "Name (*.ext)|*.ext|" as the plug-ins give it, in Qt's form "Name (*.ext)".
QString dialog_filter(int iface)
{
    const QStringList parts = iface_text(iface, pxIfaceGetFilter).split(u'|', Qt::SkipEmptyParts);
    QStringList filters;
    // Takes name and pattern in pairs and ignores a name left without a pattern: "A|*.a|B|*.b|"
    // becomes "A (*.a)" and "B (*.b)", joined with ";;" below.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters << parts[i] + " (" + parts[i + 1] + ")";
    // Without a usable pair the interface's file extension serves as the filter.
    if (filters.isEmpty()) filters << "*." + iface_text(iface, pxIfaceGetFileExt);
    return filters.join(";;");
}

void import_file(QWidget* parent, PXHANDLE drawing, int iface)
{
    const QString file = QFileDialog::getOpenFileName(parent, "Onderlegger importeren", QString(), dialog_filter(iface));
    if (file.isEmpty()) return;
    const UnderlayResult result = import_underlay(iface, drawing, file.toStdString());
    if (!result.reference) {
        QMessageBox::warning(parent, "Importeren", QString::fromStdString(result.error));
        return;
    }
    // The views are regenerated before the repaint is asked for, so that the new underlay is in
    // them.
    pxDrwRegenViews(drawing);
    parent->update();
}

void export_file(QWidget* parent, PXHANDLE drawing, int iface)
{
    const QString file = QFileDialog::getSaveFileName(parent, "Tekening exporteren", QString(), dialog_filter(iface));
    if (file.isEmpty()) return;
    if (!pxIfaceExport(iface, drawing, file.toUtf8().constData()))
        QMessageBox::warning(parent, "Exporteren", "De tekening kon niet worden geschreven naar " + file + ".");
}

}  // namespace

QMenu* make_file_menu(QWidget* parent, PXHANDLE drawing)
{
    auto* menu = new QMenu(parent);
    // The menu deletes itself once closed, so a caller must not keep the pointer beyond that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int iface = 0; iface < pxIfaceCount(); ++iface) {
        const QString name = iface_text(iface, pxIfaceGetName);
        // The actions run after this function has returned, hence the captures by value; a
        // reference to iface would dangle.
        if (pxIfaceGetType(iface) == PX_IFACE_IMPORT)
            menu->addAction("Importeren als onderlegger: " + name + "...",
                            [=] { import_file(parent, drawing, iface); });
        else if (pxIfaceGetType(iface) == PX_IFACE_EXPORT)
            menu->addAction("Exporteren: " + name + "...", [=] { export_file(parent, drawing, iface); });
    }
    // A disabled entry tells the user why there is nothing to choose.
    if (menu->isEmpty()) menu->addAction("Geen import- of exportformaten beschikbaar")->setEnabled(false);
    return menu;
}

void popup_file_menu(QWidget* parent, PXHANDLE drawing, QPoint at)
{
    // popup returns without waiting for a choice, which is why the menu has to free itself.
    make_file_menu(parent, drawing)->popup(at);
}

}  // namespace planix
