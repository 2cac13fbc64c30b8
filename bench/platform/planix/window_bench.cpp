// Repainting the drawing window: a storey of 10,000 entities (lines,
// polylines, rectangles) with 1,000 labels, in a 1400 x 900 window.
#include "planix.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Storey {
    PXHANDLE drawing = 0;
    PXHANDLE model = 0;
    PXHANDLE window = 0;
    std::unique_ptr<QWidget> parent;
    QWidget* widget = nullptr;

    Storey()
    {
        drawing = pxCreateDrawing();
        model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
        // 100 x 100 cells of 10 units: per cell one entity, every tenth cell a label.
        for (int i = 0; i < 10000; ++i) {
            const double x = (i % 100) * 10.0, y = (i / 100) * 10.0;
            PXHANDLE e = 0;
            switch (i % 4) {
            case 0: e = pxBlockAddLine(model, x, y, x + 8, y + 3); break;
            case 1: e = pxBlockAddRect(model, x + 5, y + 5, 8, 6, 0); break;
            case 2: {
                e = pxBlockAddPolyline(model, PX_FIT_NONE, PX_TRUE, PX_FALSE);
                for (auto [u, v] : {std::pair{1, 1}, {8, 1}, {9, 5}, {5, 9}, {1, 7}}) pxPlineAddVer(e, 0, x + u, y + v);
                break;
            }
            default: e = pxBlockAddPolyline(model, PX_FIT_NONE, PX_TRUE, PX_TRUE);
                for (auto [u, v] : {std::pair{2, 2}, {7, 2}, {7, 7}, {2, 7}}) pxPlineAddVer(e, 0, x + u, y + v);
                break;
            }
            pxPropPutStr(e, PX_PROP_ENT_COLOR, i % 3 ? "0,175,0" : "175,175,250");
            pxPropPutInt(e, PX_PROP_ENT_LINEWIDTH, 10);
            if (i % 10 == 0) pxBlockAddTextWin2(model, "G123", x + 5, y + 5, PX_ALIGN_MC, 2.5, 1, 0, 0);
        }
        parent = std::make_unique<QWidget>();
        parent->resize(1400, 900);
        window = pxCreateWindow(parent.get(), 0, 0, 1400, 900);
        widget = parent->findChild<QWidget*>();
        parent->show();
        pxWndSelectView(window, pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_VIEW));
        pxWndExeCommand(window, 403);
    }
    ~Storey()
    {
        parent.reset();
        pxDeleteDrawing(drawing);
    }
};

// Made on first use; gone before the application object goes.
std::unique_ptr<Storey> the_storey;

Storey& storey()
{
    if (!the_storey) the_storey = std::make_unique<Storey>();
    return *the_storey;
}

void BM_FullRepaintWholeStorey(benchmark::State& state)
{
    Storey& s = storey();
    pxWndExeCommand(s.window, 403);
    for (auto _ : state) {
        pxWndRedraw(s.window);
        benchmark::DoNotOptimize(s.widget->grab());
    }
}
BENCHMARK(BM_FullRepaintWholeStorey)->Unit(benchmark::kMillisecond);

void BM_FullRepaintZoomedIn(benchmark::State& state)
{
    Storey& s = storey();
    pxWndZoomRect(s.window, 400, 400, 550, 500);  // one fiftieth of the storey
    for (auto _ : state) {
        pxWndRedraw(s.window);
        benchmark::DoNotOptimize(s.widget->grab());
    }
    pxWndExeCommand(s.window, 403);
}
BENCHMARK(BM_FullRepaintZoomedIn)->Unit(benchmark::kMillisecond);

// A mouse move only paints the crosshair and previews over the kept picture.
// (grab() paints the window as a repaint does, also without a screen.)
void BM_CursorMoveOverWholeStorey(benchmark::State& state)
{
    Storey& s = storey();
    int x = 0;
    for (auto _ : state) {
        const QPointF at(100 + (x++ % 1000), 300);
        QMouseEvent move(QEvent::MouseMove, at, s.widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(s.widget, &move);
        benchmark::DoNotOptimize(s.widget->grab());
    }
}
BENCHMARK(BM_CursorMoveOverWholeStorey)->Unit(benchmark::kMillisecond);

// A step of a middle-button pan moves the kept picture; the drawing is
// painted anew when the button is let go.
void BM_PanStepOverWholeStorey(benchmark::State& state)
{
    Storey& s = storey();
    QPointF at(700, 450);
    QMouseEvent press(QEvent::MouseButtonPress, at, s.widget->mapToGlobal(at), Qt::MiddleButton,
                      Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(s.widget, &press);
    int step = 0;
    for (auto _ : state) {
        at += QPointF(++step % 2 ? 3 : -3, 0);
        QMouseEvent move(QEvent::MouseMove, at, s.widget->mapToGlobal(at), Qt::NoButton, Qt::MiddleButton,
                         Qt::NoModifier);
        QApplication::sendEvent(s.widget, &move);
        benchmark::DoNotOptimize(s.widget->grab());
    }
    QMouseEvent release(QEvent::MouseButtonRelease, at, s.widget->mapToGlobal(at), Qt::MiddleButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(s.widget, &release);
}
BENCHMARK(BM_PanStepOverWholeStorey)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    the_storey.reset();
    return 0;
}
