# GDI tests.
