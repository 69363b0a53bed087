#pragma once

#include <QGuiApplication>
#include <benchmark/benchmark.h>

// The main of a benchmark that draws or prints: a GUI application on the offscreen platform.
#define MARVOLEN_GUI_BENCHMARK_MAIN()                                                                                  \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                       \
        QGuiApplication app(argc, argv);                                                                               \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
