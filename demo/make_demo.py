#!/usr/bin/env python3
"""Writes demo/network/reseau.txt, the demo network of invented people.

Deterministic: the same file comes out every time. Run it from anywhere:
    python3 demo/make_demo.py
"""
import pathlib
import random

GIVEN = """Élodie Hélène Jérôme François Geneviève Noémie Zoé Chloé Léa Maëlle Gaël
Benoît Amélie Céline Frédéric Mélanie Stéphane Sébastien André René Réjean Josée
Valérie Anaïs Raphaël Loïc Émile Éric Noël Marc Julie Nicolas Sophie Alexandre
Catherine Mathieu Isabelle Olivier Marie Simon Camille Vincent Audrey Maxime Karine
Patrick Nathalie Guillaume Annie Louis Laurence Samuel Jessica Gabriel Emma Thomas
Sarah Antoine Laura David Justine Félix Rosalie Xavier Mélissa Kevin Alice Hugo Jade
Charles Florence Étienne Joëlle""".split()

FAMILY = """Tremblay Gagnon Roy Côté Bouchard Gauthier Morin Lavoie Fortin Gagné Ouellet
Pelletier Bélanger Lévesque Bergeron Leblanc Paquette Girard Simard Boucher Caron
Beaulieu Cloutier Dubé Poirier Fournier Lapointe Leclerc Lefebvre Poulin Thibault
St-Pierre Nadeau Martin Landry Martel Bédard Grenier Lessard Bernier Richard Michaud
Hébert Desjardins Couture Turcotte Lachance Parent Blais Gosselin Savard Proulx
Beaudoin Demers Perreault Boudreau Lemieux Cyr Perron Dufour Dion Mercier Bolduc
Bérubé Boisvert Langlois Ménard Thériault Tessier Vézina Brisson Larivière Provençal""".split()

# Workstations of the built-in plan, by room: network part and host parts,
# with the workstations whose network part differs from their room's.
IP_ROOMS = [
    ("172.19.11", "44 149 55 95 106 148 67 75 49 48 54 22 203 234 93 19 154 164 34 182 180 233 210 45",
     {"172.19.246": "25"}),
    ("172.21.1", "250 190 20 112 215 194 197 135 151 89", {"172.21.2": "41"}),
    ("172.21.1", "236 227 230 66 11 5 139 28 140 205 245 108 196 107 96 202 167 63 110 217 235",
     {"172.21.2": "58 67 26 60"}),
    ("172.19.11", "242 129 178 92 195 230 151 61 15 207 165 150 147 200 144 219 222 88 26 218 205 229 43 143 12",
     {}),
    ("172.21.1", "87", {}),
    ("172.21.1", "44 123 121 161 98 249 97 218", {"172.21.2": "27 14"}),
]
IPX_ROOMS = [
    ("20523712", "50047C4522 50047C449E 50047C4511 50047C44F6 50047C44E3 50047C44E0 50047C4510 "
                 "50047C44F4 50047C4520 50047B00C9 50047C4515 50047C450F 50047C451E 50047C4496 "
                 "50047B00CA 50047C450C 50047C4521 50047C44AA 50047C2D70 50047C44F5 50047C2D87 "
                 "50047C451F 50047C44CE 50047C4517"),
    ("205237111", "5004746CD3 5004109137 5004107CE8 5004109445 500410943E 50041094E7 104B6294A8 "
                  "104B6294C7 105A1D91A4 104B63E705 104B732704 104B62948D"),
    ("13", "50047C4498 50047B0000 50047C4487 50047C449C 50047C44FD 50047C2DAB 50047C44FA 50047C44FB "
           "50047AFFFF 50047C44A5 50047C44F7 50047C2D95 50047C2DA9 50047C44E4 50047B00FA 50047B0002 "
           "50047C44E2 50047AFFE3 50047C44F9 50047C2DB0 50047C44B6 5003447C4044"),
]
# Addresses the plan does not know (172.19.11.25 looks like C246's 25 but is not).
UNKNOWN = ["172.19.11.25", "172.21.3.17", "10.12.0.45", "172.19.11.77", "172.21.1.3",
           "20523712:50047C9999", "205237111:104B000001", "13:50047C0000"]

DEMO_SEAT = "172.21.1.236"  # WKS-D247-001, where the demo logon prof01 sits

# Containers, in the order of the group list, with their number of students.
GROUPS = [("420", 60), ("140", 40), ("241", 45), ("243", 40), ("410", 50), ("582", 40)]


def plan_addresses():
    seats = []
    for network, hosts, others in IP_ROOMS:
        seats += [f"{network}.{h}" for h in hosts.split()]
        for other, extra in others.items():
            seats += [f"{other}.{h}" for h in extra.split()]
    for network, nodes in IPX_ROOMS:
        seats += [f"{network}:{n}" for n in nodes.split()]
    return seats


def main():
    rnd = random.Random(1987)
    free = [s for s in plan_addresses() if s != DEMO_SEAT]
    rnd.shuffle(free)
    unknown = list(UNKNOWN)
    reserved = [free.pop() for _ in range(5)]  # the library and support accounts

    def person():
        return rnd.choice(GIVEN), rnd.choice(FAMILY)

    def seats(logged_in_share=0.4):
        """Connections of one person: mostly one plan seat, sometimes more."""
        if not free or rnd.random() > logged_in_share:
            return []
        draw = rnd.random()
        if draw < 0.04 and unknown:
            return [unknown.pop()]
        taken = [free.pop()]
        if draw > 0.95 and free:
            taken.append(free.pop())
            if draw > 0.985 and unknown:
                taken.append(unknown.pop())
        return taken

    def accepts():
        return "non" if rnd.random() < 0.06 else "oui"

    sections = []
    for code, count in GROUPS:
        rows = []
        for n in range(1, count + 1):
            given, family = person()
            if rnd.random() < 0.05:
                given = ""
            rows.append((f"{code}{n:04d}", given, family, accepts(), seats()))
        sections.append((f"{code}.MONTVALOR", rows))

    others = [("biblio1", "", "Poste de prêt", "non", [reserved[0]]),
              ("biblio2", "", "Poste de prêt", "non", [reserved[1]]),
              ("invite", "", "Invité", "oui", [unknown.pop()]),
              ("techno1", "Réjean", "Soutien technique", "oui", reserved[2:])]
    for n in range(1, 17):
        given, family = person()
        others.append((f"999{n:04d}", given, family, accepts(), seats(0.4)))
    sections.append(("999.MONTVALOR", others))

    teachers = [("prof01", "Demo", "Professeur", "oui", [DEMO_SEAT])]
    for n in range(2, 36):
        given, family = person()
        teachers.append((f"prof{n:02d}", given, family, accepts(), seats(0.5)))
    sections.append(("PROFESSEURS.MONTVALOR", teachers))

    out = [
        "# Réseau de démonstration de Veillard : personnes inventées.",
        "# Écrit par demo/make_demo.py ; utilities/README.md décrit le format.",
        "# matricule | prénom | nom de famille | messages | connexions",
        "",
        "[MONTVALOR]",
    ]
    for context, rows in sections:
        out += ["", f"[{context}]"]
        width = max(len(r[0]) for r in rows)
        for matricule, given, family, msg, conn in rows:
            out.append(f"{matricule:<{width}} | {given} | {family} | {msg} | {' '.join(conn)}".rstrip())
    path = pathlib.Path(__file__).resolve().parent / "network" / "reseau.txt"
    path.write_text("\n".join(out) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
