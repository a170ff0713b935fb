"""Shared drawing library for Hopstone's art generators.

Every family of art (characters, terrain, level objects, backgrounds, UI) is
drawn with these few pieces so that all of it shares one look: shapes are
polygons in design pixels, a Canvas renders them supersampled with a dark
outline, one shadow and one highlight tone, and an Atlas packs the finished
frames into sheets the engine reads.
"""
