#!/usr/bin/env python3
"""Rebuilds the content index texts (content/Indexes/*.txt) from the data assets of a content folder.

  Cards          name@id@folder         every card under "Card Importer/<folder>/<name>/Card/<name>.json"
  ArrowCards     name@id                cards whose rangeType is "Arrow", that carry the Arrow keyword or
                                        that are marked Arrow
  CardSkins      name@skin id@folder    the DefaultSkinID of each card that has a "Skin/Default" asset
  ArtifactSkins  name@skin id@folder    the SkinID of each artifact "Artifacts/<name>.json" whose skin is
                                        "Artifacts/<folder>/Skins/<name> Skin.json"
  ItemSkins      path@skin id           the skins under "Gauntlet/Items/Skins/<path> Skin.json"
  HeroSkins      name@id@hero id@default@path   every HeroSkinAsset; the hero id is read from ForHero
  SlateSkins     name@id@path           every HeroSlateSkinAsset

Lines are sorted, so the output is the same for the same content.
Usage: make_indexes.py CONTENT_DIR
"""

import json
import os
import sys


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def resource_path(content, file):
    rel = os.path.relpath(file, content).replace(os.sep, "/")
    return rel[:-5] if rel.endswith(".json") else rel


def assets_of(content, type_name):
    for root, _, files in os.walk(content):
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            file = os.path.join(root, name)
            try:
                data = load(file)
            except (OSError, ValueError):
                continue
            if isinstance(data, dict) and data.get("type") == type_name:
                yield file, data


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    content = argv[1]
    out = {k: [] for k in ("Cards", "ArrowCards", "CardSkins", "ArtifactSkins", "ItemSkins", "HeroSkins", "SlateSkins")}

    importer = os.path.join(content, "Card Importer")
    for folder in sorted(os.listdir(importer)) if os.path.isdir(importer) else []:
        for name in sorted(os.listdir(os.path.join(importer, folder))):
            card_file = os.path.join(importer, folder, name, "Card", name + ".json")
            if not os.path.isfile(card_file):
                continue
            card = load(card_file)
            out["Cards"].append("%s@%s@%s" % (name, card["ID"], folder))
            keywords = card.get("Keywords") or []
            if card.get("rangeType") == "Arrow" or "Arrow" in keywords or card.get("Arrow") is True:
                out["ArrowCards"].append("%s@%s" % (name, card["ID"]))
            skin = os.path.join(importer, folder, name, "Skin", "Default.json")
            if card.get("DefaultSkinID") and os.path.isfile(skin):
                out["CardSkins"].append("%s@%s@%s" % (name, card["DefaultSkinID"], folder))

    artifacts = os.path.join(content, "Artifacts")
    if os.path.isdir(artifacts):
        for file_name in sorted(os.listdir(artifacts)):
            if not file_name.endswith(".json"):
                continue
            name = file_name[:-5]
            artifact = load(os.path.join(artifacts, file_name))
            for folder in sorted(os.listdir(artifacts)):
                if os.path.isfile(os.path.join(artifacts, folder, "Skins", name + " Skin.json")) and artifact.get("SkinID"):
                    out["ArtifactSkins"].append("%s@%s@%s" % (name, artifact["SkinID"], folder))
                    break

    items = os.path.join(content, "Gauntlet", "Items", "Skins")
    for file, skin in assets_of(items, "CardSkinAsset") if os.path.isdir(items) else []:
        stem = os.path.relpath(file, items).replace(os.sep, "/")[:-len(" Skin.json")]
        out["ItemSkins"].append("%s@%s" % (stem, skin["ID"]))

    for file, skin in assets_of(content, "HeroSkinAsset"):
        hero_path = skin.get("ForHero", "")
        hero_file = os.path.join(content, hero_path + ".json")
        hero_id = load(hero_file).get("ID", "") if os.path.isfile(hero_file) else ""
        out["HeroSkins"].append("%s@%s@%s@%s@%s" % (os.path.basename(file)[:-5], skin["ID"], hero_id,
                                                   "True" if skin.get("Default") else "False",
                                                   resource_path(content, file)))

    for file, slate in assets_of(content, "HeroSlateSkinAsset"):
        out["SlateSkins"].append("%s@%s@%s" % (os.path.basename(file)[:-5], slate["ID"], resource_path(content, file)))

    target = os.path.join(content, "Indexes")
    os.makedirs(target, exist_ok=True)
    for name, lines in out.items():
        with open(os.path.join(target, name + ".txt"), "w", encoding="utf-8", newline="\n") as f:
            f.write("".join(line + "\n" for line in sorted(lines)))
        print("%s: %d lines" % (name, len(lines)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
