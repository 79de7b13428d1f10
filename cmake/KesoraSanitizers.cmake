if(KESORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build instruments every library a fuzzer reaches, not only the small entry files:
# without coverage in the decoders libFuzzer mutates blindly, and a fault in them goes unseen.
# The fuzz targets alone link the fuzzer's own main (tests/fuzz).
if(KESORA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
