# Dialog service tests.
