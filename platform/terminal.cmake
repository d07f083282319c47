# target_sources(platform PRIVATE ...) and target_sources(platform_tests PRIVATE ...)
