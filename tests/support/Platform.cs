// The platform's own binary formatter, for tests. Compiled against the game's data classes
// (an assembly named Assembly-CSharp).
//   Platform.exe FILE...       reads each save file and prints what it sees, one line per fact
//   Platform.exe write FOLDER  writes save files of the cases the game itself never makes
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class Platform {
    static string Text(string s) {
        if (s == null) return "null";
        return "\"" + BitConverter.ToString(Encoding.UTF8.GetBytes(s)).Replace("-", "").ToLowerInvariant() + "\"";
    }

    static string Bits(float f) {
        return BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8");
    }

    static string Flag(bool b) { return b ? "true" : "false"; }

    static void List(string name, List<int> list) {
        Console.WriteLine(name + " size " + list.Count + " capacity " + list.Capacity + " :" +
                          string.Concat(list.Select(v => " " + v)));
    }

    static void Dump(GameData d) {
        Console.WriteLine("highScore " + d.highScore);
        Console.WriteLine("numberOfSessions " + d.numberOfSessions);
        Console.WriteLine("money " + d.money);
        Console.WriteLine("playerName " + Text(d.playerName));
        Console.WriteLine("adsDisabled " + Flag(d.adsDisabled));
        Console.WriteLine("version " + Text(d.version));
        Console.WriteLine("level " + d.level);
        Console.WriteLine("stage " + d.stage);
        Console.WriteLine("audioMuted " + Flag(d.audioMuted));
        Console.WriteLine("hapticMuted " + Flag(d.hapticMuted));
        Console.WriteLine("AttemptCount " + d.AttemptCount);
        Console.WriteLine("UpgradeData count " + d.UpgradeData.Count + " comparer " + d.UpgradeData.Comparer.GetType().Name);
        var keys = d.UpgradeData.Keys.OrderBy(k => Text(k), StringComparer.Ordinal);
        foreach (var key in keys) Console.WriteLine("UpgradeData " + Text(key) + " " + d.UpgradeData[key]);
        Console.WriteLine("ItemDatas size " + d.ItemDatas.Count + " capacity " + d.ItemDatas.Capacity);
        for (int i = 0; i < d.ItemDatas.Count; ++i) {
            var item = d.ItemDatas[i];
            var line = "ItemDatas " + i + " " + (int)item.Type + " " + item.Rank + " " + Bits(item._pX) + " " +
                       Bits(item._pY) + " " + Bits(item._pZ);
            int first = d.ItemDatas.FindIndex(other => ReferenceEquals(other, item));
            if (first != i) line += " same " + first;
            Console.WriteLine(line);
        }
        Console.WriteLine("ItemPriceIndex " + d.ItemPriceIndex);
        Console.WriteLine("ItemTypeIndex " + d.ItemTypeIndex);
        Console.WriteLine("WinPrizeIndex " + d.WinPrizeIndex);
        Console.WriteLine("LosePrizeIndex " + d.LosePrizeIndex);
        Console.WriteLine("RopeLengthIndex " + d.RopeLengthIndex);
        Console.WriteLine("HasTutorialShown " + Flag(d.HasTutorialShown));
        List("levelStartEventLevels", d.levelStartEventLevels);
        List("levelEndEventLevels", d.levelEndEventLevels);
        List("levelFailEventLevels", d.levelFailEventLevels);
    }

    static ItemData Item(ItemType type, int rank, float x) {
        return new ItemData { Type = type, Rank = rank, _pX = x, _pY = -x, _pZ = 0.5f };
    }

    static void Save(string folder, string name, GameData data) {
        using (var stream = File.Create(Path.Combine(folder, name))) new BinaryFormatter().Serialize(stream, data);
    }

    static void WriteCases(string folder) {
        // Removals leave stale int slots past the size, and cleared item slots.
        var stale = new GameData();
        stale.levelStartEventLevels.AddRange(new[] { 10, 20, 30, 40, 50 });
        stale.levelStartEventLevels.RemoveAt(0);
        stale.levelStartEventLevels.RemoveAt(3);
        for (int i = 0; i < 5; ++i) stale.ItemDatas.Add(Item((ItemType)(i % 2), i + 1, i * 0.25f));
        stale.ItemDatas.RemoveAt(1);
        stale.ItemDatas.RemoveAt(2);
        Save(folder, "stale.tolvik", stale);

        // One string instance in two fields is written once and referenced.
        var shared = new GameData { playerName = "Same", money = int.MinValue, level = -1 };
        shared.version = shared.playerName;
        var item = Item(ItemType.Multiplier, 3, 1.5f);
        shared.ItemDatas.Add(item);
        shared.ItemDatas.Add(item);
        Save(folder, "shared.tolvik", shared);

        // Dictionary entries come in slot order, and an emptied dictionary keeps its buckets.
        var slots = new GameData { playerName = "", audioMuted = true };
        slots.UpgradeData.Add("Alpha", 1);
        slots.UpgradeData.Add("Beta", 2);
        slots.UpgradeData.Add("Gamma", 3);
        slots.UpgradeData.Remove("Beta");
        slots.UpgradeData.Add("Delta", 4);
        Save(folder, "slots.tolvik", slots);
        var emptied = new GameData { playerName = null };
        emptied.UpgradeData.Add("Gone", 1);
        emptied.UpgradeData.Remove("Gone");
        Save(folder, "emptied.tolvik", emptied);

        // A long run of empty slots.
        var roomy = new GameData();
        roomy.ItemDatas = new List<ItemData>(1024);
        for (int i = 0; i < 3; ++i) roomy.ItemDatas.Add(Item(ItemType.Adder, 1, -i));
        for (int i = 0; i < 9; ++i) roomy.levelFailEventLevels.Add(7);
        Save(folder, "roomy.tolvik", roomy);
    }

    public static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "write") {
            WriteCases(args[1]);
            return 0;
        }
        foreach (var path in args) {
            Console.WriteLine("file " + Path.GetFileName(path));
            try {
                object root;
                using (var stream = File.OpenRead(path)) root = new BinaryFormatter().Deserialize(stream);
                var data = root as GameData;
                if (data == null) Console.WriteLine("error the root is a " + root.GetType().Name);
                else Dump(data);
            } catch (Exception e) {
                Console.WriteLine("error " + e.GetType().Name);
            }
        }
        return 0;
    }
}
