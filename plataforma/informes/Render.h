#pragma once

#include "plataforma/informes/PageModel.h"

#include <vector>

class QPainter;

// Drawing a laid-out report: on any painter, as a picture, to a PDF file or to
// an installed printer.
namespace plataforma::informes {

// Draws one page on a painter whose device has dotsPerInch; the page's corner at
// the painter's origin.
void paintPage(QPainter& painter, const Page& page, double dotsPerInch);
// The page as a white picture at that resolution.
QImage pageImage(const Page& page, double dotsPerInch);

// Writes every page into a PDF file (replaced when it exists). A report without
// pages writes nothing. Throws ReportError when the file cannot be written.
void writePdf(const PageModel& model, const QString& path);

// Which printer a printout goes to: by name, else by its position among the
// installed printers (-1: the default printer).
struct PrinterTarget {
    QString name;
    int index = -1;
    int copies = 1;
};

struct PrinterChoice {
    QString printer;  // the installed printer used
    QString notice;   // for the user when it is not the one asked for; empty otherwise
};

// The installed printer for the target: the one named (without regard to case)
// or at the index; a name or index that no installed printer has gives the
// default printer and a notice naming both. Throws ReportError when no printer is
// installed at all.
PrinterChoice choosePrinter(const PrinterTarget& target);
// The default printer's name ("" when none is installed).
QString defaultPrinter();

// Prints every page on the chosen printer, target.copies times. A report without
// pages prints nothing. Throws ReportError naming the printer when it fails.
PrinterChoice print(const PageModel& model, const PrinterTarget& target);

// Tests replace the print system while the object lives: what print() would send
// to the chosen printer is recorded, not printed (one object at a time).
class FakePrintJobs {
public:
    struct Job {
        QString printer;
        PageModel model;
        int copies = 1;
    };
    FakePrintJobs();
    ~FakePrintJobs();
    FakePrintJobs(const FakePrintJobs&) = delete;
    FakePrintJobs& operator=(const FakePrintJobs&) = delete;

    const std::vector<Job>& jobs() const;
    // The jobs that follow fail as a printer that does not answer (false: accepted again).
    void refuse(bool refused = true);
};

}  // namespace plataforma::informes
