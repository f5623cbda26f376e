"""Generators for Stuntbike's authored content: scene files, pictures and sounds.

Every output is a pure function of the sources in content/ and this package, so running the
generator twice writes the same bytes; the build checks that the committed files are current.
"""
