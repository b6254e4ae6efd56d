# GDI benchmarks.
