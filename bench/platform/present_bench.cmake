# Present benchmarks.
